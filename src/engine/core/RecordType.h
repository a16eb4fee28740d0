#pragma once

#include <string>

#include "engine/core/Field.h"
#include "engine/core/FieldReader.h"

namespace engine {

/// The field table of a plain record that scene data fills in as a value (an element of a
/// level list), built once next to the record with RecordType::define<R>(name).
class RecordType {
 public:
  template <class R>
  class Builder;

  template <class R>
  static Builder<R> define(std::string name);

  const std::string& name() const { return name_; }
  const FieldTable& fields() const { return fields_; }

 private:
  std::string name_;
  FieldTable fields_;
};

template <class R>
class RecordType::Builder {
 public:
  explicit Builder(std::string name) { type_.name_ = std::move(name); }

  template <class T>
  Builder& field(std::string_view name, T R::*member) {
    type_.fields_.add(makeField<T>(
        name, [member](void* owner) -> T& { return static_cast<R*>(owner)->*member; }));
    return *this;
  }
  RecordType done() { return std::move(type_); }

 private:
  RecordType type_;
};

template <class R>
RecordType::Builder<R> RecordType::define(std::string name) {
  return Builder<R>(std::move(name));
}

}  // namespace engine
