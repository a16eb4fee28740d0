/*
 * Applies a JSON object to the fields a table describes. readObject() first reports keys the table
 * does not know, then walks the table and hands each value present to Field::read(). That call
 * records the field's name in the context while its reader runs.
 */
#include "engine/core/Field.h"

#include <mutex>
#include <set>

#include "engine/core/ReadContext.h"

namespace engine {

const char* internName(std::string_view name) {
  // Types may first be built on a loading thread, hence the lock.
  static std::mutex lock;
  // A set's nodes do not move when others are inserted, so pointers already handed out stay valid.
  static std::set<std::string, std::less<>> names;
  const std::lock_guard guard(lock);
  auto found = names.find(name);
  if (found == names.end()) found = names.emplace(name).first;
  return found->c_str();
}

void Field::read(void* ownerOrNull, const nlohmann::json& value, ReadContext& context) const {
  // Reads can nest when a field's reader reads fields of its own, so the outer name is put back
  // afterwards.
  const char* outer = context.currentField();
  context.setCurrentField(name_);
  read_(ownerOrNull, value, context);
  context.setCurrentField(outer);
}

const Field* FieldTable::find(std::string_view name) const {
  for (const Field& field : fields_) {
    if (field.name() == name) return &field;
  }
  return nullptr;
}

std::string FieldTable::names() const {
  std::string text;
  for (const Field& field : fields_) {
    if (!text.empty()) text += ", ";
    text += field.name();
  }
  return text.empty() ? "none" : text;
}

void FieldTable::readObject(void* ownerOrNull, const nlohmann::json& object, ReadContext& context,
                            std::string_view typeName) const {
  if (!object.is_object()) {
    context.error("expected an object of " + std::string(typeName) + " fields");
    return;
  }
  // An unknown key does not stop the read: each one is reported and the known fields are still
  // read.
  for (const auto& [key, value] : object.items()) {
    if (!find(key)) {
      auto step = context.at(key);
      context.error("unknown field '" + key + "' of " + std::string(typeName) +
                    "; its fields are: " + names());
    }
  }
  for (const Field& field : fields_) {
    const auto found = object.find(field.name());
    // A field missing from the object is not an error, and its reader is not called.
    if (found == object.end()) continue;
    auto step = context.at(field.name());
    field.read(ownerOrNull, *found, context);
  }
}

}  // namespace engine
