#include "engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/ReadContext.h"

namespace engine {
namespace {

using json = nlohmann::json;

/// A fault with no place in the text.
Error unplaced(std::string_view file, std::string reason) {
  return Error{std::string(file), {}, 0, 0, {}, std::move(reason)};
}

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
    keys_.back() = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
    if (reason_.empty()) {
      reason_ = reason(e.what());
      locate(position);
    }
    return false;
  }

  json& result() { return root_; }
  /// A limit broken has no line: it is not a place in the text.
  Error failure(std::string_view file) const {
    Error error = unplaced(file, reason_.empty() ? "not valid JSON" : reason_);
    error.line = line_;
    error.column = column_;
    return error;
  }

 private:
  bool open(json value) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      return fail("nesting deeper than " + std::to_string(maxDepth_) + " levels at " +
                  pointerToNext());
    }
    json* placed = place(std::move(value));
    stack_.push_back(placed);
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
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[keys_.back()];
    slot = std::move(value);
    return &slot;
  }
  bool fail(const std::string& message) {
    if (reason_.empty()) reason_ = message;
    return false;
  }
  // The library's message starts with "[json.exception.parse_error.101] parse error at
  // line 1, column 2: ", or without a place "[json.exception.out_of_range.406] "; keep
  // what follows.
  static std::string reason(std::string_view what) {
    const std::size_t column = what.find("column ");
    std::size_t start = what.find(": ", column == what.npos ? 0 : column);
    if (start != what.npos) return std::string(what.substr(start + 2));
    start = what.find("] ");
    return std::string(start == what.npos ? what : what.substr(start + 2));
  }
  // `position` is the byte the parser had read up to, counting from 1, the end of the text
  // being one more (so a missing '}' at the end is placed just after the last character).
  void locate(std::size_t position) {
    line_ = 1;
    column_ = 1;
    const std::size_t end = std::min(position, text_.size() + 1);
    for (std::size_t i = 0; i + 1 < end; ++i) {
      if (text_[i] == '\n') {
        ++line_;
        column_ = 1;
      } else {
        ++column_;
      }
    }
  }
  // The JSON pointer of the value about to be opened below the open ones, cut short if
  // its keys are long.
  std::string pointerToNext() const {
    constexpr std::size_t kLongest = 200;
    std::string pointer;
    for (std::size_t i = 0; i < stack_.size() && pointer.size() <= kLongest; ++i) {
      const json& parent = *stack_[i];
      const bool deepest = i + 1 == stack_.size();
      pointer += '/';
      if (parent.is_array()) {
        pointer += std::to_string(deepest ? parent.size() : parent.size() - 1);
        continue;
      }
      appendPointerToken(pointer, keys_[i]);
    }
    if (pointer.size() > kLongest) pointer = pointer.substr(0, kLongest) + "...";
    return pointer;
  }

  std::string_view text_;
  int maxDepth_;
  json root_;
  std::vector<json*> stack_;
  std::vector<std::string> keys_;
  std::string reason_;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
};

Error tooBig(std::string_view file, std::uintmax_t size) {
  return unplaced(file, "the file is " + std::to_string(size) +
                            " bytes; content files may be at most " +
                            std::to_string(JsonFile::kMaxBytes));
}

}  // namespace

Result<json> JsonFile::parse(std::string_view text, std::string_view file) {
  if (text.size() > kMaxBytes) return tooBig(file, text.size());
  LimitedSax sax(text, kMaxDepth);
  const bool ok = json::sax_parse(text.begin(), text.end(), &sax);
  if (!ok) return sax.failure(file);
  return std::move(sax.result());
}

Result<std::string> JsonFile::readText(const std::filesystem::path& path, std::string_view file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return unplaced(file, "cannot be read: " + ec.message());
  if (size > kMaxBytes) return tooBig(file, size);
  std::ifstream in(path, std::ios::binary);
  if (!in) return unplaced(file, "cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

Result<json> JsonFile::read(const std::filesystem::path& path, std::string_view file) {
  Result<std::string> text = readText(path, file);
  if (!text) return text.errors();
  return parse(*text, file);
}

}  // namespace engine
