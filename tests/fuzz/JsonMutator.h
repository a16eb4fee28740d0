#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Mutations that keep JSON text valid JSON, for the targets whose inputs are JSON files: a
/// byte-level mutation almost always breaks the syntax or a reference, so next to none of
/// its inputs get past the reader. These work on the tokens without parsing: a number
/// becomes an edge value, a string becomes another string seen in the corpus (a component
/// type, a field, an id), true and false swap, and an element of an array is copied or
/// dropped. Each takes microseconds, so the fuzzer stays fast.
class JsonMutator {
 public:
  /// Mutates `text` in place once, choosing with `seed`; false if it found nothing to change.
  bool mutate(std::string& text, std::uint32_t seed);

 private:
  struct Token {
    std::size_t begin;
    std::size_t end;
    char kind;  // '"' string, '0' number, 'b' true/false, or the bracket itself
  };

  void scan(std::string_view text);
  void remember(std::string_view string);
  bool mutateToken(std::string& text, std::size_t index, std::uint32_t choice) const;
  bool changeNumber(std::string& text, const Token& token, std::uint32_t choice) const;
  bool changeString(std::string& text, const Token& token, std::uint32_t choice) const;
  bool copyOrDropElement(std::string& text, std::size_t open, std::uint32_t choice) const;
  std::size_t matching(std::size_t open) const;

  std::vector<Token> tokens_;
  /// Strings seen in earlier inputs, quotes included; bounded, newest replace at random.
  std::vector<std::string> strings_;
};

}  // namespace fuzz
