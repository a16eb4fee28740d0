/*
 * Loads the build list into an immutable Content. load checks the scenes, then the clips, then the
 * models through loadModels, gathering faults in one shared Errors list so that a single run
 * reports as many as it can. Only an unreadable file or a document that is not an object ends it
 * early. The half-filled Content is handed out only if that list stays empty, so callers never see
 * a partial one.
 */
#include "engine/scene/Content.h"

#include <cmath>

#include "engine/core/PlainName.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ModelFile.h"

namespace engine {
namespace {

constexpr std::string_view kBuildList = "build.json";

/// A fault of the build list at `pointer`.
Error buildListError(std::string_view pointer, std::string message) {
  return Error{std::string(kBuildList), std::string(pointer), 0, 0, "build list",
               std::move(message)};
}

/// "scenes/<plain name>.json" and nothing else: scene files stay inside the folder.
bool isSceneFile(std::string_view file) {
  constexpr std::string_view prefix = "scenes/";
  constexpr std::string_view suffix = ".json";
  if (!file.starts_with(prefix) || !file.ends_with(suffix)) return false;
  // The prefix has no '.', so the two parts cannot overlap and the subtraction cannot wrap below
  // zero.
  return isPlainName(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()));
}

}  // namespace

std::string Content::prefabFile(std::string_view name) {
  return isPlainName(name) ? "prefabs/" + std::string(name) + ".json" : std::string();
}

int Content::buildIndexOf(std::string_view name) const {
  // The position in scenes_ is the build index, so the order of the list in the file matters.
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Result<std::shared_ptr<const Content>> Content::load(const std::filesystem::path& root,
                                                     ComponentRegistry registry) {
  Errors errors;
  auto fail = [&](const std::string& pointer, const std::string& message) {
    errors.push_back(buildListError(pointer, message));
  };
  const Result<nlohmann::json> read =
      JsonFile::read(root / kBuildList, (root / kBuildList).string());
  if (!read) return read.errors();
  const nlohmann::json& doc = *read;
  auto content = std::make_shared<Content>();
  content->root_ = root;
  content->registry_ = std::move(registry);
  if (!doc.is_object()) {
    fail("/", "expected an object with \"scenes\" and \"audioClips\"");
    return errors;
  }
  // Unknown keys are errors, so a misspelt "audioClip" is reported instead of silently leaving the
  // clips out.
  for (const auto& [key, value] : doc.items()) {
    if (key != "scenes" && key != "audioClips" && key != "models")
      fail("/" + key, "unknown key '" + key + "'");
  }
  const auto scenes = doc.find("scenes");
  // Scenes are required and may not be empty, whereas the clips and models below may be left out.
  if (scenes == doc.end() || !scenes->is_array() || scenes->empty()) {
    fail("/scenes", "expected a list of scene files, the menu scene first");
  } else {
    for (std::size_t i = 0; i < scenes->size(); ++i) {
      const auto& entry = (*scenes)[i];
      const std::string pointer = "/scenes/" + std::to_string(i);
      // The type is tested first because get<std::string>() throws on any other kind of value.
      if (!entry.is_string() || !isSceneFile(entry.get<std::string>())) {
        fail(pointer, "expected \"scenes/<name>.json\" with a plain name");
        continue;
      }
      const std::string path = entry.get<std::string>();
      // Drops the 7 characters of "scenes/" and the 5 of ".json", 12 in all:
      // "scenes/MainMenu.json" has 20, leaving the 8 of "MainMenu". isSceneFile has already made
      // sure both are there.
      std::string name = path.substr(7, path.size() - 12);
      // Must look before the push below, or the scene would find itself. A duplicate is still
      // added, which does no harm as the error makes the load fail.
      if (content->buildIndexOf(name) >= 0) fail(pointer, "scene '" + name + "' is listed twice");
      content->scenes_.push_back({std::move(name), path});
    }
  }
  const auto clips = doc.find("audioClips");
  if (clips != doc.end() && !clips->is_object()) {
    fail("/audioClips", "expected an object of clip name → seconds");
  } else if (clips != doc.end()) {
    for (const auto& [name, length] : clips->items()) {
      // The order matters: get<double>() is reached only for numbers, as it throws on a string or
      // an object.
      const bool valid =
          length.is_number() && std::isfinite(length.get<double>()) && length.get<double>() > 0;
      if (valid) {
        content->assets_.addClip(name, length.get<double>());
      } else {
        fail("/audioClips/" + name, "expected the clip's length in seconds, above 0");
      }
    }
  }
  content->loadModels(doc, errors);
  // Skipped entries would have shifted the build indices of later scenes, but any skip has left an
  // error, so such a list is dropped here.
  if (!errors.empty()) return errors;
  return std::shared_ptr<const Content>(std::move(content));
}

void Content::loadModels(const nlohmann::json& doc, Errors& errors) {
  const auto models = doc.find("models");
  if (models == doc.end()) return;
  if (!models->is_array()) {
    errors.push_back(buildListError("/models", "expected a list of model names"));
    return;
  }
  for (std::size_t i = 0; i < models->size(); ++i) {
    const auto& entry = (*models)[i];
    const std::string pointer = "/models/" + std::to_string(i);
    // A plain name also keeps the path built from it inside the models folder.
    if (!entry.is_string() || !isPlainName(entry.get<std::string>())) {
      errors.push_back(
          buildListError(pointer, "expected a plain model name, read from models/<name>.glb"));
      continue;
    }
    const std::string name = entry.get<std::string>();
    const std::string file = "models/" + name + ".glb";
    // Only the part names are kept: the geometry is the renderer's to read.
    Result<ModelFile> read = ModelFile::read(root_ / file);
    if (!read) {
      // Named where it is listed too, so the build list it came from is never a mystery.
      for (Error error : read.errors()) {
        // Errors show the path relative to the root, whatever name the reader gave the file.
        error.file = file;
        error.message += " (listed at " + std::string(kBuildList) + ": " + pointer + ")";
        errors.push_back(std::move(error));
      }
    } else if (!assets_.addModel(name, file, root_ / file, read->nodes())) {
      // Reached only when the file was read but the library refused the name.
      errors.push_back(buildListError(pointer, "model '" + name + "' is listed twice"));
    }
  }
}

}  // namespace engine
