/*
 * Converts JSON from scene data into typed C++ values, with the reader for each type picked at
 * compile time. Failures are not returned: they go to the ReadContext passed down through every
 * call, so a caller learns of them only there. Readers nest: a list calls the reader of its
 * element type, and a record hands its object to its own field table. Fixed-length number lists
 * and named assets share helpers in detail. makeField wraps a reader and a way to reach the member
 * into a Field, which hides the member's type from whoever walks the fields.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetLibrary.h"
#include "engine/core/Binding.h"
#include "engine/core/Colour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Field.h"
#include "engine/core/PictureName.h"
#include "engine/core/PlainName.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Only declared here. The full type of a Ref target must be visible wherever its reader is
// instantiated, because the reader uses dynamic_cast and a base-class test on it.
class Component;

/// How scene data spells a value of type T. Each specialisation gives typeName() for
/// messages and read(json, T&, context), which reports what is wrong through the context
/// and leaves the value as it was.
template <class T>
struct FieldReader;

namespace detail {

/// A JSON number that a float can hold (no infinities, nothing beyond float's range).
inline bool isFloat(const nlohmann::json& j) {
  // Tested first because get<double>() throws for a value that is not a number. The range test
  // then refuses 1e39, which a double holds but a float, ending near 3.4e38, does not.
  if (!j.is_number()) return false;
  const double value = j.get<double>();
  return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

// The JSON library keeps signed, unsigned and floating numbers as three separate kinds; the
// default case gives them one wording.
inline std::string describeJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// The shared wording for a value of the wrong kind: null given to the bool reader reports
// "expected true or false, found null".
inline void wrongType(const nlohmann::json& j, std::string_view expected, ReadContext& c) {
  c.error("expected " + std::string(expected) + ", found " + describeJson(j));
}

/// Reads `count` numbers of a JSON array into `out`.
inline bool readFloats(const nlohmann::json& j, float* out, std::size_t count,
                       std::string_view expected, ReadContext& c) {
  // The length must match exactly: [1, 2] read with a count of 3 is reported and nothing is
  // written to `out`.
  if (!j.is_array() || j.size() != count) {
    wrongType(j, expected, c);
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!isFloat(j[i])) {
      // A named local, so that it is still alive while wrongType reports the element.
      auto step = c.at(i);
      wrongType(j[i], "a number", c);
      return false;
    }
    // Elements before a bad one have already been written when the function returns false, so
    // callers pass a scratch array and copy it only on true.
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace detail

template <>
struct FieldReader<bool> {
  static std::string typeName() { return "true or false"; }
  static void read(const nlohmann::json& j, bool& out, ReadContext& c) {
    if (j.is_boolean()) {
      out = j.get<bool>();
    } else {
      detail::wrongType(j, typeName(), c);
    }
  }
};

template <>
struct FieldReader<int> {
  static std::string typeName() { return "a whole number"; }
  static void read(const nlohmann::json& j, int& out, ReadContext& c) {
    // True for signed and unsigned integers alike. A value written as 3.0 is stored as a floating
    // number and is reported as the wrong type.
    if (j.is_number_integer()) {
      // Unsigned values are fetched as unsigned: 18446744073709551615 fetched as a signed 64-bit
      // number would turn into -1 and pass the range check below.
      const auto wide = j.is_number_unsigned() ? static_cast<long double>(j.get<std::uint64_t>())
                                               : static_cast<long double>(j.get<std::int64_t>());
      // Must come before the cast, since converting a floating value that int cannot hold is
      // undefined. 2147483647 passes and 2147483648 is refused.
      if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        c.error("the number does not fit in 32 bits");
        return;
      }
      out = static_cast<int>(wide);
    } else {
      detail::wrongType(j, typeName(), c);
    }
  }
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldReader<F> {
  static std::string typeName() { return "a number"; }
  static void read(const nlohmann::json& j, F& out, ReadContext& c) {
    if (!j.is_number()) {
      detail::wrongType(j, typeName(), c);
      return;
    }
    const double value = j.get<double>();
    // The limit follows the target type: 1e39 is refused for a float field and accepted for a
    // double one.
    const bool fits = std::isfinite(value) &&
                      std::abs(value) <= static_cast<double>(std::numeric_limits<F>::max());
    if (!fits) {
      c.error("the number is out of range");
      return;
    }
    out = static_cast<F>(value);
  }
};

template <>
struct FieldReader<std::string> {
  static std::string typeName() { return "a text"; }
  static void read(const nlohmann::json& j, std::string& out, ReadContext& c) {
    if (j.is_string()) {
      out = j.get<std::string>();
    } else {
      detail::wrongType(j, typeName(), c);
    }
  }
};

/// A picture's plain name ("grass" for textures/grass.png); null or "" for none. Only a
/// window reads the picture itself, so a headless run never touches the file.
template <>
struct FieldReader<PictureName> {
  static std::string typeName() {
    return "the name of a picture in textures/ such as \"grass\" (letters, digits, '-', '_')";
  }
  static void read(const nlohmann::json& j, PictureName& out, ReadContext& c) {
    // The is_string() tests come before get_ref, which throws when the value holds another type.
    // Null is not an error here: it clears the name.
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
      out = PictureName();
    } else if (j.is_string() && isPlainName(j.get_ref<const std::string&>())) {
      out = PictureName(j.get_ref<const std::string&>());
    } else if (j.is_string()) {
      // A text that breaks the naming rule is quoted in the message, which helps more than "found
      // a text" would.
      c.error("expected " + typeName() + ", found '" + j.get<std::string>() + "'");
    } else {
      detail::wrongType(j, typeName(), c);
    }
  }
};

template <>
struct FieldReader<Vector3> {
  static std::string typeName() { return "a list of 3 numbers"; }
  static void read(const nlohmann::json& j, Vector3& out, ReadContext& c) {
    // Read into a scratch array first, so a list with a bad third number does not leave `out` half
    // changed.
    float v[3];
    if (detail::readFloats(j, v, 3, typeName(), c)) out = {v[0], v[1], v[2]};
  }
};

template <>
struct FieldReader<Vector2> {
  static std::string typeName() { return "a list of 2 numbers"; }
  static void read(const nlohmann::json& j, Vector2& out, ReadContext& c) {
    float v[2];
    if (detail::readFloats(j, v, 2, typeName(), c)) out = {v[0], v[1]};
  }
};

template <>
struct FieldReader<Colour> {
  static std::string typeName() { return "a list of 3 or 4 numbers (red, green, blue, alpha)"; }
  static void read(const nlohmann::json& j, Colour& out, ReadContext& c) {
    // The fourth value stays 1 when the list has only three numbers, so [0.2, 0.4, 0.6] gets alpha
    // 1. Values are not clamped to 0..1 here.
    float v[4] = {1, 1, 1, 1};
    // Anything but a three-element list is checked against a count of 4, so readFloats reports a
    // list of 2 or 5, or a value that is no list.
    const std::size_t count = j.is_array() && j.size() == 3 ? 3 : 4;
    if (detail::readFloats(j, v, count, typeName(), c)) out = {v[0], v[1], v[2], v[3]};
  }
};

template <NamedEnum E>
struct FieldReader<E> {
  static std::string typeName() { return "a " + std::string(EnumNames<E>::typeName) + " name"; }
  static void read(const nlohmann::json& j, E& out, ReadContext& c) {
    if (j.is_string()) {
      const auto text = j.get<std::string>();
      // A linear search for an exact match, letter case included; the first equal name wins.
      for (const auto& [name, value] : EnumNames<E>::values) {
        if (name == text) {
          out = value;
          return;
        }
      }
    }
    // Reached both by an unknown text and by a value that is not a text. The accepted names are
    // gathered so the message can offer them.
    std::string names;
    for (const auto& [name, value] : EnumNames<E>::values) {
      names += names.empty() ? "" : ", ";
      names += name;
    }
    c.error("expected one of " + std::string(EnumNames<E>::typeName) + " " + names + ", found " +
            (j.is_string() ? "'" + j.get<std::string>() + "'" : detail::describeJson(j)));
  }
};

template <class T>
struct FieldReader<Ref<T>> {
  static std::string typeName() { return std::string("a reference to ") + refTargetName<T>(); }
  static void read(const nlohmann::json& j, Ref<T>& out, ReadContext& c) {
    // Done before the early returns, so it also happens for a null or malformed reference.
    out.setFieldName(c.currentField());
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string() || !j.get_ref<const std::string&>().starts_with("@")) {
      detail::wrongType(j, "a reference such as \"@id\", \"@id/child\" or \"@id#Type\"", c);
      return;
    }
    // Stays null for a target that is not a component, so the resolver is then given no type to
    // expect.
    const ComponentType* expected = nullptr;
    // if constexpr keeps componentType() from being instantiated for targets that do not derive
    // from Component.
    if constexpr (std::is_base_of_v<Component, T>) expected = &T::componentType();
    const auto resolved = c.resolver().resolve(j.get_ref<const std::string&>(), expected, c);
    // The reference is resolved in either mode, but a target is assigned only when the context is
    // applying. The dynamic_cast gives null if the live object is not a T.
    if (resolved && c.applying()) out = Ref<T>(dynamic_cast<T*>(resolved->live));
  }
};

namespace detail {

/// Reads an asset named by a text (null for none) through `find`, which gives nullptr for
/// a name it does not know; `where` tells the player where such names are listed.
template <class Asset, class Find>
void readAssetName(const nlohmann::json& j, const Asset*& out, ReadContext& c,
                   const std::string& typeName, std::string_view what, std::string_view where,
                   Find find) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) {
    wrongType(j, typeName, c);
    return;
  }
  // An empty text is looked up like any other name; only null means no asset.
  const Asset* asset = find(j.get_ref<const std::string&>());
  if (!asset) {
    c.error("no " + std::string(what) + " is called '" + j.get<std::string>() + "'; " +
            std::string(where));
    return;
  }
  // Only the pointer is stored, so the asset must outlive whatever holds this field.
  out = asset;
}

}  // namespace detail

template <>
struct FieldReader<const AudioClip*> {
  static std::string typeName() { return "the name of an audio clip"; }
  static void read(const nlohmann::json& j, const AudioClip*& out, ReadContext& c) {
    detail::readAssetName(j, out, c, typeName(), "audio clip",
                          "clips are listed under \"audioClips\" in build.json",
                          [&c](std::string_view name) { return c.assets().findClip(name); });
  }
};

template <>
struct FieldReader<const ModelNode*> {
  static std::string typeName() { return "a model part such as \"excavator/Boom\""; }
  static void read(const nlohmann::json& j, const ModelNode*& out, ReadContext& c) {
    // The whole text, such as "excavator/Boom", goes to findModelNode; nothing is split here.
    detail::readAssetName(
        j, out, c, typeName(), "model part",
        "models are listed under \"models\" in build.json and their parts are the named "
        "nodes of models/<model>.glb",
        [&c](std::string_view text) { return c.assets().findModelNode(text); });
  }
};

template <class T>
struct FieldReader<std::vector<T>> {
  // Built from the element's own wording, so a list of float lists reads "a list of a list of a
  // number".
  static std::string typeName() { return "a list of " + FieldReader<T>::typeName(); }
  static void read(const nlohmann::json& j, std::vector<T>& out, ReadContext& c) {
    if (!j.is_array()) {
      detail::wrongType(j, typeName(), c);
      return;
    }
    // A new list of the final length, which requires T to be default-constructible. An element
    // whose reader rejects its data keeps this initial value.
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Lives for one pass of the loop, so whatever the element's reader reports is reported while
      // this index is in effect. A bad element does not end the loop, and later ones are still
      // checked.
      auto step = c.at(i);
      FieldReader<T>::read(j[i], items[i], c);
    }
    // Replaces the old contents whole; new elements are never appended to or merged with them.
    out = std::move(items);
  }
};

/// A plain record (see RecordType) read as an object of its fields.
template <class R>
requires requires {
  R::recordType();
}
struct FieldReader<R> {
  static std::string typeName() { return "a " + R::recordType().name() + " record"; }
  static void read(const nlohmann::json& j, R& out, ReadContext& c) {
    // The JSON value is passed on unchecked, whatever its kind; the record's field table does the
    // reading and gets the record's name along with it.
    R::recordType().fields().readObject(&out, j, c, R::recordType().name());
  }
};

/// {"target": "@id#Type", "operation": "Name", "argument": {"int"|"float"|"text": value}}
template <>
struct FieldReader<Binding> {
  static std::string typeName() { return "a binding"; }
  static void read(const nlohmann::json& j, Binding& out, ReadContext& c);
};

/// A field of type M that `access(owner)` finds in an owner; a null owner reads into a
/// scratch value, which checks the data without touching any object.
template <class M, class Access>
Field makeField(std::string_view name, Access access) {
  // The Field keeps its own copy of `access`, so anything that refers to must live as long as the
  // Field. `access(owner)` must yield a modifiable M, not a temporary.
  return Field(name, FieldReader<M>::typeName(),
               [access](void* owner, const nlohmann::json& value, ReadContext& c) {
                 if (owner) {
                   FieldReader<M>::read(value, access(owner), c);
                 } else {
                   // Every field type therefore needs a default constructor, even if its owner
                   // always exists when it is read.
                   M scratch{};
                   FieldReader<M>::read(value, scratch, c);
                 }
               });
}

}  // namespace engine
