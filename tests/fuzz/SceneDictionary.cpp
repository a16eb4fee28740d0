// Writes the scene data targets' libFuzzer dictionary: JSON syntax, every registered component
// type, field and operation, and the keys and naming values of the shipped scene data (record
// keys, mesh names, tags, clips, prefabs). `scene_dictionary check FILE` instead says whether FILE
// still names every registered type, field and operation, so that a new component cannot go
// unfuzzed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/GameComponents.h"
#include "engine/core/ComponentType.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

// Longer strings are ad unit identifiers and link addresses, which mutations gain nothing from.
constexpr std::size_t kLongestToken = 32;

std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    const auto first = item.find_first_not_of(' ');
    if (first != std::string::npos) items.push_back(item.substr(first));
  }
  return items;
}

/// Every type, field and operation name that scene data may use.
std::set<std::string> registeredNames() {
  engine::ComponentRegistry registry;
  game::registerGameComponents(registry);
  std::set<std::string> names;
  for (const std::string& typeName : splitList(registry.names())) {
    const engine::ComponentType* type = registry.find(typeName);
    names.insert(typeName);
    for (const std::string& field : splitList(type->fieldNames()))
      names.insert(field);
    if (!type->operations().empty() || type->base() != nullptr) {
      for (const std::string& operation : splitList(type->operationNames())) {
        if (operation != "none") names.insert(operation);
      }
    }
  }
  return names;
}

/// Keys and the values that name something (tags, meshes, clips, prefabs, operations); not
/// ids, object names, references or texts, which are many and say nothing of the format.
void collectStrings(const nlohmann::json& value, std::string_view key, std::set<std::string>& out) {
  if (value.is_object()) {
    for (const auto& [name, item] : value.items()) {
      out.insert(name);
      collectStrings(item, name, out);
    }
  } else if (value.is_array()) {
    for (const auto& item : value)
      collectStrings(item, key, out);
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    const bool naming = key != "id" && key != "name" && key != "text" && key != "title" &&
                        key != "caption" && !text.starts_with('@');
    if (naming && text.size() <= kLongestToken) out.insert(text);
  }
}

std::set<std::string> contentStrings(const std::filesystem::path& root) {
  std::set<std::string> strings;
  std::vector<std::filesystem::path> files = {root / "build.json"};
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder))
      files.push_back(entry.path());
  }
  for (const auto& file : files) {
    std::ifstream in(file);
    collectStrings(nlohmann::json::parse(in), "", strings);
  }
  return strings;
}

/// A dictionary line: the token as a JSON string, quotes included, escaped as libFuzzer reads.
std::string entry(std::string_view token) {
  std::string line = "\"\\\"";
  for (const char c : token) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      line += "\\\\\\";
      line += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      line += hex;
    } else {
      line += c;
    }
  }
  return line + "\\\"\"";
}

int write() {
  std::cout << "# The scene data targets' dictionary; made by build/bin/scene_dictionary.\n";
  for (const char* syntax : {R"("{")", R"("}")", R"("[")", R"("]")", R"(":")", R"(",")",
                             R"("true")", R"("false")", R"("null")", R"("-1")", R"("0.5")",
                             R"("1e39")", R"("1e400")", R"("@")", R"("#")", R"("/")"})
    std::cout << syntax << '\n';
  std::set<std::string> tokens = registeredNames();
  tokens.merge(contentStrings(CG_SHIPPED_CONTENT_DIR));
  for (const std::string& token : tokens)
    std::cout << entry(token) << '\n';
  return 0;
}

int check(const std::filesystem::path& file) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int missing = 0;
  for (const std::string& name : registeredNames()) {
    if (text.find('\n' + entry(name) + '\n') != std::string::npos) continue;
    std::cerr << file.string() << ": no entry for " << name << '\n';
    ++missing;
  }
  if (missing > 0) {
    std::cerr << "make it again: build/bin/scene_dictionary > " << file.string() << '\n';
  }
  return missing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return write();
  if (argc == 3 && std::string_view(argv[1]) == "check") return check(argv[2]);
  std::cerr << "usage: " << argv[0] << " [check FILE]\n";
  return 2;
}
