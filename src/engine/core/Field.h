#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ReadContext;

/// A stable copy of `name` for the life of the process (field names that Refs report).
const char* internName(std::string_view name);

/// One named member that scene data can set. Reading with a null owner only checks the
/// value (background loads check a scene before any object exists).
class Field {
 public:
  using Read = std::function<void(void* owner, const nlohmann::json& value, ReadContext&)>;

  Field(std::string_view name, std::string typeName, Read read)
      : name_(internName(name)), typeName_(std::move(typeName)), read_(std::move(read)) {}

  const char* name() const { return name_; }
  /// What the value must be, for messages ("float", "list of LevelInfos").
  const std::string& typeName() const { return typeName_; }
  void read(void* ownerOrNull, const nlohmann::json& value, ReadContext& context) const;

 private:
  const char* name_;
  std::string typeName_;
  Read read_;
};

/// The fields of one class in declaration order, which is also the order they are set in,
/// whatever order the file gives them (a slider's range before its value).
class FieldTable {
 public:
  void add(Field field) { fields_.push_back(std::move(field)); }
  const Field* find(std::string_view name) const;
  const std::vector<Field>& fields() const { return fields_; }
  /// Comma-separated names, for messages.
  std::string names() const;
  /// Reads a JSON object of this table's fields into `ownerOrNull`, in table order; a key
  /// that names no field is an error naming `typeName` and the fields it has.
  void readObject(void* ownerOrNull, const nlohmann::json& object, ReadContext& context,
                  std::string_view typeName) const;

 private:
  std::vector<Field> fields_;
};

}  // namespace engine
