// Feeds any bytes to the content loader as build.json, with every game component known.
// A list that loads must keep what Content promises (plain scene files, unique names, clip
// lengths above 0), and each of its scenes is then read as a load would.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzContent.h"
#include "common/GameComponents.h"
#include "engine/core/AudioClip.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"

namespace {

constexpr int kScenesRead = 8;

engine::ComponentRegistry gameRegistry() {
  engine::ComponentRegistry registry;
  game::registerGameComponents(registry);
  return registry;
}

void checkLoaded(const engine::Content& content) {
  fuzz::require(content.sceneCount() > 0, "a build list names at least one scene");
  for (int i = 0; i < content.sceneCount(); ++i) {
    const std::string& name = content.sceneName(i);
    fuzz::require(content.sceneFile(i) == "scenes/" + name + ".json",
                  "a scene's file is scenes/<its name>.json");
    fuzz::require(content.buildIndexOf(name) == i, "scene names are unique");
    // Most names have no file in the fuzz content: that must be an error, as a real one is.
    // The first few show it; reading hundreds would only slow the fuzzer down.
    if (i >= kScenesRead) continue;
    const auto read = engine::SceneLoader::read(content, i);
    fuzz::require(read.ok() || !read.errors().empty(), "a scene that does not load says why");
  }
  for (const auto& clip : content.assets().clips()) {
    fuzz::require(std::isfinite(clip->length()) && clip->length() > 0, "clip lengths are above 0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzContent content;
  static const engine::ComponentRegistry registry = gameRegistry();
  {
    std::ofstream file(content.root() / "build.json", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto loaded = engine::Content::load(content.root(), registry);
  if (!loaded) {
    fuzz::require(!loaded.errors().empty(), "a build list that does not load says why");
    for (const std::string& line : engine::texts(loaded.errors()))
      fuzz::require(line.find("build.json") != std::string::npos, "errors name build.json");
    return 0;
  }
  checkLoaded(**loaded);
  return 0;
}
