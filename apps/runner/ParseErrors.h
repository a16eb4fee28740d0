#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Error.h"

namespace runner {

/// The messages of one parse of a hand-written file, capped so that a wrong file does not
/// flood the terminal.
class ParseErrors {
 public:
  /// Messages kept from one parse.
  static constexpr std::size_t kMaxErrors = 100;

  void add(engine::Error error);
  bool empty() const { return kept_.empty(); }
  /// The errors in the order added, then one saying how many more there were.
  engine::Errors take(std::string_view fileName);

 private:
  engine::Errors kept_;
  std::size_t dropped_ = 0;
};

}  // namespace runner
