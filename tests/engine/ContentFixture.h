#pragma once

#include <fstream>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "engine/EngineComponents.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"

namespace engine::test {

/// An engine whose content folder the test writes file by file.
class ContentTest : public EngineTest {
 protected:
  /// Writes `text` to `relative` under the content folder.
  void write(const std::string& relative, const std::string& text) {
    const auto path = contentDir() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  /// Loads build.json with the engine's components and `extra`; fails the test on errors.
  void useContent(const std::function<void(ComponentRegistry&)>& extra = {}) {
    auto loaded = Content::load(contentDir(), registry(extra));
    if (!loaded) FAIL() << "content errors: " << loaded.errors().front().text();
    content_ = *loaded;
    engine::SceneManager::of(engine_).setContent(content_);
  }

  static ComponentRegistry registry(const std::function<void(ComponentRegistry&)>& extra) {
    ComponentRegistry r;
    registerEngineComponents(r);
    if (extra) extra(r);
    return r;
  }

  std::filesystem::path contentDir() const { return dataDir_ / "content"; }

  std::shared_ptr<const Content> content_;
};

}  // namespace engine::test
