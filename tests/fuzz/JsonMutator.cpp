#include "JsonMutator.h"

#include <array>
#include <cctype>
#include <random>

namespace fuzz {
namespace {

constexpr std::size_t kRememberedStrings = 4096;
constexpr std::size_t kLongestRemembered = 64;
constexpr int kStringsTakenPerInput = 4;
constexpr int kAttempts = 4;

// Edges of the readers' ranges: 32-bit and float limits, beyond double range, tiny and
// negative values, and whole numbers where fractions are expected.
constexpr std::array<std::string_view, 18> kNumbers = {
    "0",           "-1",         "1",          "0.5",   "-0.0",  "2147483647",
    "-2147483648", "2147483648", "4294967296", "1e39",  "-1e39", "3.4028235e38",
    "1e-45",       "1e400",      "1e-400",     "86401", "1e308", "18446744073709551616",
};

bool isNumberStart(char c) {
  return c == '-' || std::isdigit(static_cast<unsigned char>(c));
}

bool isNumberPart(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
         c == 'e' || c == 'E';
}

}  // namespace

void JsonMutator::scan(std::string_view text) {
  tokens_.clear();
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, text.size());
      tokens_.push_back({i, end, '"'});
      i = end;
    } else if (isNumberStart(c)) {
      std::size_t end = i + 1;
      while (end < text.size() && isNumberPart(text[end]))
        ++end;
      tokens_.push_back({i, end, '0'});
      i = end;
    } else if ((c == 't' && text.substr(i, 4) == "true") ||
               (c == 'f' && text.substr(i, 5) == "false")) {
      const std::size_t end = i + (c == 't' ? 4 : 5);
      tokens_.push_back({i, end, 'b'});
      i = end;
    } else {
      if (c == '[' || c == ']' || c == '{' || c == '}') tokens_.push_back({i, i + 1, c});
      ++i;
    }
  }
}

void JsonMutator::remember(std::string_view string) {
  if (string.size() > kLongestRemembered) return;
  if (strings_.size() < kRememberedStrings) {
    strings_.emplace_back(string);
  } else {
    strings_[std::hash<std::string_view>{}(string) % kRememberedStrings] = string;
  }
}

bool JsonMutator::changeNumber(std::string& text, const Token& token, std::uint32_t choice) const {
  const std::string_view number = kNumbers[choice % kNumbers.size()];
  text.replace(token.begin, token.end - token.begin, number);
  return true;
}

bool JsonMutator::changeString(std::string& text, const Token& token, std::uint32_t choice) const {
  if (strings_.empty()) return false;
  const std::string& other = strings_[choice % strings_.size()];
  text.replace(token.begin, token.end - token.begin, other);
  return true;
}

std::size_t JsonMutator::matching(std::size_t open) const {
  int depth = 0;
  for (std::size_t i = open; i < tokens_.size(); ++i) {
    const char kind = tokens_[i].kind;
    if (kind == '[' || kind == '{') ++depth;
    if (kind == ']' || kind == '}') --depth;
    if (depth == 0) return i;
  }
  return tokens_.size();
}

// An object or array right after '[' or ',' is an element of an array (after ',' inside an
// object a key would come), so copying it after itself or dropping it keeps the syntax.
bool JsonMutator::copyOrDropElement(std::string& text, std::size_t open,
                                    std::uint32_t choice) const {
  const std::size_t close = matching(open);
  if (close >= tokens_.size()) return false;
  std::size_t before = tokens_[open].begin;
  while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1])))
    --before;
  if (before == 0 || (text[before - 1] != '[' && text[before - 1] != ',')) return false;
  const std::size_t begin = tokens_[open].begin;
  const std::size_t end = tokens_[close].end;
  if (choice % 2 == 0) {
    text.insert(end, ", " + text.substr(begin, end - begin));
    return true;
  }
  if (text[before - 1] == ',') {
    text.erase(before - 1, end - (before - 1));
    return true;
  }
  std::size_t after = end;
  while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])))
    ++after;
  if (after >= text.size() || text[after] != ',') return false;  // the only element stays
  text.erase(begin, after + 1 - begin);
  return true;
}

bool JsonMutator::mutate(std::string& text, std::uint32_t seed) {
  scan(text);
  if (tokens_.empty()) return false;
  std::minstd_rand random(seed);
  // A few of this input's strings join the pool; all of them would cost more than the rest.
  for (int i = 0; i < kStringsTakenPerInput; ++i) {
    const Token& token = tokens_[random() % tokens_.size()];
    if (token.kind == '"') {
      remember(std::string_view(text).substr(token.begin, token.end - token.begin));
    }
  }
  // A closing bracket, or an object that is not an array's element, gives nothing to
  // change: another token is tried.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (mutateToken(text, random() % tokens_.size(), static_cast<std::uint32_t>(random()))) {
      return true;
    }
  }
  return false;
}

bool JsonMutator::mutateToken(std::string& text, std::size_t index, std::uint32_t choice) const {
  const Token token = tokens_[index];
  switch (token.kind) {
    case '0':
      return changeNumber(text, token, choice);
    case '"':
      return changeString(text, token, choice);
    case 'b':
      text.replace(token.begin, token.end - token.begin,
                   text[token.begin] == 't' ? "false" : "true");
      return true;
    case '[':
    case '{':
      return copyOrDropElement(text, index, choice);
    default:
      return false;
  }
}

}  // namespace fuzz
