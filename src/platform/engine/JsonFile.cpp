/*
 * Parses JSON text into a document under a size and a depth limit, and reports failure as a
 * message. read checks the size on disk, loads the file and hands it to parse, which runs the
 * library's event parser over a LimitedSax. Each event places a value in the innermost open
 * container, or opens or closes one. A callback that returns false ends the parse, and its reason
 * is left in error().
 */
#include "platform/engine/JsonFile.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;

/// Builds the document like the library's own parser, but stops at the depth limit and
/// keeps the first error with its line and column.
class LimitedSax {
 public:
  LimitedSax(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

  bool null() { return put(json(nullptr)); }
  bool boolean(bool v) { return put(json(v)); }
  bool number_integer(json::number_integer_t v) { return put(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
  bool number_float(json::number_float_t v, const json::string_t&) { return put(json(v)); }
  bool string(json::string_t& v) { return put(json(std::move(v))); }
  bool binary(json::binary_t&) { return fail("binary values are not JSON text"); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool key(json::string_t& k) {
    // Held until the value's own event arrives, when place uses it.
    keys_.back() = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
    if (error_.empty()) error_ = at(position) + ": " + reason(e.what());
    return false;
  }

  json& result() { return root_; }
  const std::string& error() const { return error_; }

 private:
  bool open(json value) {
    // Counts open containers only: with a limit of 64 the 65th nested one is refused, while plain
    // values at that level are still accepted.
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      return fail("nesting deeper than " + std::to_string(maxDepth_) + " levels");
    }
    json* placed = place(std::move(value));
    stack_.push_back(placed);
    // Arrays get an entry too, though they never use it, so that both stacks rise and fall
    // together.
    keys_.emplace_back();
    return true;
  }
  bool close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }
  bool put(json value) {
    place(std::move(value));
    return true;
  }
  json* place(json value) {
    // Nothing is open, so this is the top-level value.
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    // A repeated key finds the existing slot, so the last value wins: {"a": 1, "a": 2} gives 2.
    json& slot = parent[keys_.back()];
    slot = std::move(value);
    return &slot;
  }
  bool fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }
  // The library's message starts with "[json.exception.parse_error.101] parse error at
  // line 1, column 2: "; keep the part after the location.
  static std::string reason(const std::string& what) {
    // A message without ": " is kept whole.
    const auto colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
  }
  std::string at(std::size_t position) const {
    std::size_t line = 1;
    std::size_t column = 1;
    // At the end of the input the reported position can lie past the text.
    const std::size_t end = std::min(position, text_.size());
    for (std::size_t i = 0; i + 1 < end; ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  std::string_view text_;
  int maxDepth_;
  json root_;
  // Points into root_, innermost container last. The pointers stay valid because a parent gains no
  // new element while one of its children is open.
  std::vector<json*> stack_;
  std::vector<std::string> keys_;
  std::string error_;
};

}  // namespace

JsonFile::Result JsonFile::parse(std::string_view text, std::size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes) {
    return {std::nullopt, "the file is " + std::to_string(text.size()) +
                              " bytes; content files may be at most " + std::to_string(maxBytes)};
  }
  LimitedSax sax(text, maxDepth);
  const bool ok = json::sax_parse(text.begin(), text.end(), &sax);
  if (!ok) return {std::nullopt, sax.error().empty() ? "not valid JSON" : sax.error()};
  return {std::move(sax.result()), {}};
}

JsonFile::Result JsonFile::read(const std::filesystem::path& path, std::size_t maxBytes,
                                int maxDepth) {
  std::error_code ec;
  // The error_code form turns a missing file into a message instead of an exception.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {std::nullopt, "cannot be read: " + ec.message()};
  // Refuses a large file before any of it is loaded; parse checks again on the text actually read.
  if (size > maxBytes) {
    return {std::nullopt, "the file is " + std::to_string(size) +
                              " bytes; content files may be at most " + std::to_string(maxBytes)};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "cannot be opened"};
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), maxBytes, maxDepth);
}

}  // namespace engine
