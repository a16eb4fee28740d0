/*
 * Builds errors that carry the place in the scene data where they arose. Step guards lengthen and
 * shorten one shared JSON pointer as reading descends and returns, and error() reports whatever
 * that pointer holds at the time.
 */
#include "engine/core/ReadContext.h"

namespace engine {

void appendPointerToken(std::string& pointer, std::string_view token) {
  for (char c : token) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

Error dataError(std::string_view file, std::string_view pointer, std::string_view objectPath,
                std::string_view message) {
  Error error;
  error.file = file;
  error.pointer = pointer.empty() ? std::string_view("/") : pointer;
  error.objectPath = objectPath.empty() ? std::string_view("scene") : objectPath;
  error.message = message;
  return error;
}

std::optional<ResolvedReference> NoReferences::resolve(std::string_view, const ComponentType*,
                                                       ReadContext& context) {
  context.error("a reference cannot stand here");
  return std::nullopt;
}

void ReadContext::error(std::string_view message) {
  errors_.push_back(dataError(file_, pointer_, objectPath_, message));
}

ReadContext::Step::Step(ReadContext& context, std::string_view token)
    : context_(context), previousLength_(context.pointer_.size()) {
  context_.pointer_ += '/';
  appendPointerToken(context_.pointer_, token);
}

ReadContext::Step::~Step() {
  // Cutting back to the saved length drops the slash and the escaped token together: from "/a", a
  // step to "b/c" gives "/a/b~1c", then "/a" again. Nested guards must therefore end in reverse
  // order.
  context_.pointer_.resize(previousLength_);
}

}  // namespace engine
