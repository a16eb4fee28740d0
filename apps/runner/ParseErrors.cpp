#include "runner/ParseErrors.h"

#include <utility>

namespace runner {

void ParseErrors::add(std::string message) {
  if (kept_.size() < kMaxErrors) {
    kept_.push_back(std::move(message));
  } else {
    ++dropped_;
  }
}

std::vector<std::string> ParseErrors::take(std::string_view fileName) {
  if (dropped_ > 0)
    kept_.push_back(std::string(fileName) + ": " + std::to_string(dropped_) +
                    " more errors not shown");
  return std::move(kept_);
}

}  // namespace runner
