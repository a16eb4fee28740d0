/*
 * Keeps the first kMaxErrors messages and counts the rest: 103 added errors come out as 100 and a
 * last "3 more errors not shown".
 */
#include "runner/ParseErrors.h"

#include <utility>

namespace runner {

void ParseErrors::add(engine::Error error) {
  if (kept_.size() < kMaxErrors) {
    kept_.push_back(std::move(error));
  } else {
    ++dropped_;
  }
}

engine::Errors ParseErrors::take(std::string_view fileName) {
  if (dropped_ > 0) {
    kept_.push_back(engine::Error{.file = std::string(fileName),
                                  .message = std::to_string(dropped_) + " more errors not shown"});
  }
  return std::move(kept_);
}

}  // namespace runner
