#pragma once

#include <filesystem>

#include "TempDirectory.h"

namespace fuzz {

/// The content folder the scene and prefab targets load from, put together in a directory
/// of the process's own: the shipped machines and small levels (so that fuzzed scenes can
/// instantiate real ones) under the fuzz content of tests/fuzz/content (a small build
/// list of two small scenes, and prefabs that nest and loop).
class FuzzContent {
 public:
  FuzzContent();

  const std::filesystem::path& root() const { return directory_.path(); }

 private:
  TempDirectory directory_;
};

}  // namespace fuzz
