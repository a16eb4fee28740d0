// Feeds any bytes to the scene loader as a scene file. It must report errors, never crash,
// hang or leak; scenes that load are also made into objects and run for a frame.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"

namespace {

std::shared_ptr<const engine::Content> fuzzContent() {
  engine::ComponentRegistry registry;
  engine::registerEngineComponents(registry);
  auto loaded = engine::Content::load(CG_FUZZ_CONTENT_DIR, std::move(registry));
  return std::get<std::shared_ptr<const engine::Content>>(loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::shared_ptr<const engine::Content> content = fuzzContent();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = engine::SceneLoader::readText(*content, "scenes/Fuzz.json", text);
  if (!result.blueprint) return 0;
  engine::EngineOptions options;
  options.dataDirectory = std::filesystem::temp_directory_path() / "cg-fuzz";
  options.echoErrorsToStderr = false;
  engine::Engine engine(options);
  std::vector<std::string> errors;
  engine::SceneLoader::instantiate(engine, *content, *result.blueprint, errors);
  engine.frame(1.0 / 60.0);
  return 0;
}
