#pragma once

#include <filesystem>

#include "engine/core/Engine.h"

namespace bench {

/// Options for an engine a benchmark makes: a scratch data directory, errors kept off the
/// terminal.
inline engine::EngineOptions quietOptions() {
  engine::EngineOptions options;
  options.dataDirectory = std::filesystem::temp_directory_path() / "cg-bench";
  options.echoErrorsToStderr = false;
  return options;
}

}  // namespace bench
