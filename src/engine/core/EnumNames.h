#pragma once

#include <string_view>
#include <utility>

namespace engine {

/// Specialise for an enumeration that scene data names by its values' names:
///   template <> struct EnumNames<Modes> {
///     static constexpr std::string_view typeName = "Modes";
///     static constexpr std::pair<std::string_view, Modes> values[] = {{"bridgeMode", ...}};
///   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::typeName;
  EnumNames<E>::values;
};

/// The name of `value`, or an empty view if it has none.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
  for (const auto& [name, v] : EnumNames<E>::values) {
    if (v == value) return name;
  }
  return {};
}

}  // namespace engine
