#pragma once

#include <string>

namespace engine {

/// What an operation published for invocation and bindings takes.
enum class ArgKind { None, Int, Float, Text };

const char* argKindName(ArgKind kind);

/// The one argument a bound operation receives (or none).
struct Argument {
  ArgKind kind = ArgKind::None;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string text;

  static Argument none() { return {}; }
  static Argument ofInt(int value) { return {ArgKind::Int, value, 0.0f, {}}; }
  static Argument ofFloat(float value) { return {ArgKind::Float, 0, value, {}}; }
  static Argument ofText(std::string value) { return {ArgKind::Text, 0, 0.0f, std::move(value)}; }
};

}  // namespace engine
