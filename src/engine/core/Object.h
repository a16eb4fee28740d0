#pragma once

#include "engine/core/HandleTable.h"

namespace engine {

/// Base of everything a Ref can point at (scene objects and components). Holds the
/// object's handle for its whole life and gives it back when destroyed.
class Object {
 public:
  Object() : handle_(HandleTable::acquire(this)) {}
  virtual ~Object() { HandleTable::release(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The handle that Refs to this object keep.
  HandleId handleId() const { return handle_; }

 private:
  HandleId handle_;
};

}  // namespace engine
