#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/PictureName.h"
#include "engine/render/PictureFile.h"

namespace render {
namespace {

/// Every picture a material in `value` names, with the file it is named in.
void collectPictures(const nlohmann::json& value, const std::string& file,
                     std::set<std::pair<std::string, std::string>>& out) {
  if (value.is_object()) {
    const auto material = value.find("material");
    if (material != value.end() && material->is_object() && material->contains("picture"))
      out.insert({(*material)["picture"].get<std::string>(), file});
  }
  if (value.is_structured()) {
    for (const auto& item : value)
      collectPictures(item, file, out);
  }
}

// Headless runs never read pictures, so a misspelt or missing one would only show as a
// plain colour in the window: the shipped content is checked here instead.
TEST(ShippedPicturesTest, EveryPictureTheLevelsNameIsAReadablePicture) {
  const std::filesystem::path root = CG_SHIPPED_CONTENT_DIR;
  std::set<std::pair<std::string, std::string>> named;
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      collectPictures(nlohmann::json::parse(in), entry.path().filename().string(), named);
    }
  }
  std::set<std::string> pictures;
  for (const auto& [name, file] : named) {
    SCOPED_TRACE(file);
    const auto read = PictureFile::read(root, engine::PictureName(name).file());
    ASSERT_TRUE(read) << read.errors().front().text();
    EXPECT_GE(read->width, 64) << name;
    pictures.insert(name);
  }
  for (const char* used : {"ground", "grass", "dirt", "asphaltRough", "roadLines", "water"})
    EXPECT_TRUE(pictures.contains(used)) << used << " is named by no level";
}

}  // namespace
}  // namespace render
