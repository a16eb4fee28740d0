#pragma once

#include <cassert>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

#include "engine/core/Error.h"

namespace engine {

/// What a call that reads outside input gives back: its value, or the errors that kept it
/// from one (never none: a failed result holds at least one).
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : errors_{std::move(error)} {}
  Result(Errors errors) : errors_(std::move(errors)) { assert(!errors_.empty()); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  T& value() & { return value_.value(); }
  const T& value() const& { return value_.value(); }
  T&& value() && { return std::move(value_).value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  /// Empty when the call succeeded.
  const Errors& errors() const { return errors_; }

 private:
  std::optional<T> value_;
  Errors errors_;
};

/// The result of a call that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : errors_{std::move(error)} {}
  Result(Errors errors) : errors_(std::move(errors)) {}

  bool ok() const { return errors_.empty(); }
  explicit operator bool() const { return ok(); }
  const Errors& errors() const { return errors_; }

 private:
  Errors errors_;
};

/// The value, or nothing once the errors are written to `out` (each after `prefix`).
template <typename T>
std::optional<T> valueOrReport(Result<T> result, std::ostream& out, std::string_view prefix = {}) {
  if (result) return std::move(result).value();
  report(out, result.errors(), prefix);
  return std::nullopt;
}

/// True, or false once the errors are written to `out` (each after `prefix`).
inline bool okOrReport(const Result<void>& result, std::ostream& out,
                       std::string_view prefix = {}) {
  report(out, result.errors(), prefix);
  return result.ok();
}

}  // namespace engine
