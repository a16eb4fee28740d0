#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

/// The messages of one parse of a hand-written file, capped so that a wrong file does not
/// flood the terminal.
class ParseErrors {
 public:
  /// Messages kept from one parse.
  static constexpr std::size_t kMaxErrors = 100;

  void add(std::string message);
  bool empty() const { return kept_.empty(); }
  /// The messages in the order added, then a line saying how many more there were.
  std::vector<std::string> take(std::string_view fileName);

 private:
  std::vector<std::string> kept_;
  std::size_t dropped_ = 0;
};

}  // namespace runner
