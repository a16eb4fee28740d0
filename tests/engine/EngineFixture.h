#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

/// A private data directory per test, removed afterwards.
inline std::filesystem::path freshDataDirectory() {
  std::random_device seed;
  auto dir = std::filesystem::temp_directory_path() /
             ("cg-engine-test-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(dir);
  return dir;
}

/// Options for a test engine: its own data directory, errors kept in memory only.
inline EngineOptions quietOptions(const std::filesystem::path& dataDirectory) {
  EngineOptions options;
  options.dataDirectory = dataDirectory;
  options.echoErrorsToStderr = false;
  return options;
}

/// An engine with its own data directory and a quiet error log, driven frame by frame.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : dataDir_(freshDataDirectory()), engine_(quietOptions(dataDir_)) {}
  ~EngineTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  /// Runs `count` frames of `seconds` each.
  void frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i)
      engine_.frame(seconds);
  }

  std::filesystem::path dataDir_;
  Engine engine_;
};

}  // namespace engine::test
