/*
 * Turns a scene's JSON, and the prefabs it names, into a tree of object plans. build() obtains the
 * scene file, and buildList() and buildObject() then call each other down the tree; a prefab
 * instance is built from its own file first and then changed by the values written at the
 * instance. Component fields are not read here: plans keep pointers to their JSON and to the ids
 * in force. Those pointers are held while files, scopes and objects grow, so these containers must
 * never move their elements. Errors gather in errors_ and building goes on where it can.
 */
#include "engine/scene/BlueprintBuilder.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ReadContext.h"
#include "engine/scene/Content.h"
#include "engine/scene/SourceCache.h"

namespace engine {
namespace {

// A '/' inside a key, as in the override path "Arm/Hand", would read as one more level of the
// pointer, so keys go through appendPointerToken.
std::string join(const std::string& pointer, std::string_view key) {
  std::string out = pointer + "/";
  appendPointerToken(out, key);
  return out;
}

std::string join(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

/// The child of `plan` called `name`; null with `ambiguous` set if several are.
ObjectPlan* childNamed(const ObjectPlan& plan, std::string_view name, bool& ambiguous) {
  // The search runs on after a match to notice a second one. With no match the result is also null
  // but `ambiguous` is untouched, which is how the caller tells the two cases apart.
  ObjectPlan* found = nullptr;
  for (ObjectPlan* child : plan.children) {
    if (child->name != name) continue;
    if (found) {
      ambiguous = true;
      return nullptr;
    }
    found = child;
  }
  return found;
}

}  // namespace

void BlueprintBuilder::error(const Place& at, std::string_view objectPath,
                             std::string_view message) {
  errors_.push_back(dataError(at.file->name, at.pointer, objectPath, message));
}

// `j` must already be known to be an object. Each unknown key gives an error of its own, and the
// callers here carry on regardless, so one run can show many mistakes.
bool BlueprintBuilder::checkKeys(const nlohmann::json& j,
                                 std::initializer_list<std::string_view> allowed, const Place& at,
                                 std::string_view objectPath, std::string_view what) {
  bool ok = true;
  for (const auto& [key, value] : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string list;
    for (std::string_view a : allowed)
      list += (list.empty() ? "" : ", ") + std::string(a);
    error({at.file, join(at.pointer, key)}, objectPath,
          "unknown key '" + key + "' of " + std::string(what) + "; use " + list);
    ok = false;
  }
  return ok;
}

// Each file is held once per blueprint, so two instances of a prefab share one document and their
// plans may point into the same JSON. A failed read leaves no entry, and the next use asks for the
// file again.
const SourceFile* BlueprintBuilder::readFile(const std::string& name) {
  for (const SourceFile& file : blueprint_.files) {
    if (file.name == name) return &file;
  }
  Result<SourceCache::Document> read = content_.sources().read(content_.root() / name, name);
  if (!read) {
    append(errors_, read.errors());
    return nullptr;
  }
  blueprint_.files.push_back({name, std::move(*read)});
  return &blueprint_.files.back();
}

void BlueprintBuilder::build(int buildIndex) {
  blueprint_.buildIndex = buildIndex;
  blueprint_.name = content_.sceneName(buildIndex);
  const SourceFile* file = readFile(content_.sceneFile(buildIndex));
  // If the file could not be read, the blueprint has no objects and errors_ holds the reason.
  if (file) buildScene(*file);
}

void BlueprintBuilder::build(std::string sceneName, SourceFile scene) {
  blueprint_.name = std::move(sceneName);
  // The scene must be moved into the blueprint before building, as the plans will point into its
  // document.
  blueprint_.files.push_back(std::move(scene));
  buildScene(blueprint_.files.back());
}

void BlueprintBuilder::buildScene(const SourceFile& sceneFile) {
  const SourceFile* file = &sceneFile;
  const nlohmann::json& doc = *file->document;
  const Place top{file, ""};
  if (!doc.is_object()) {
    error(top, "", "expected an object with a list of \"objects\"");
    return;
  }
  checkKeys(doc, {"objects"}, top, "", "a scene");
  const auto objects = doc.find("objects");
  if (objects == doc.end()) {
    error(top, "", "a scene needs a list of \"objects\"");
    return;
  }
  // The scene's own ids get the first scope; each prefab instance adds another while this one is
  // still in use.
  blueprint_.scopes.emplace_back();
  buildList(*objects, nullptr, {file, "/objects"}, blueprint_.scopes.back(), 0);
}

void BlueprintBuilder::buildList(const nlohmann::json& list, ObjectPlan* parent, const Place& at,
                                 Scope& scope, int depth) {
  const std::string path = parent ? parent->path : "";
  if (!list.is_array()) {
    error(at, path, "expected a list of objects");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    ObjectPlan* plan = buildObject(list[i], parent, {at.file, join(at.pointer, i)}, scope, depth);
    // Only parentless objects are recorded here, as newObject() has already hung the others below
    // their parent. An entry that gave no plan is skipped and its siblings are still built.
    if (plan && !parent) blueprint_.roots.push_back(plan);
  }
}

ObjectPlan& BlueprintBuilder::newObject(ObjectPlan* parent) {
  ObjectPlan& plan = blueprint_.objects.emplace_back();
  plan.parent = parent;
  // Linked before anything is read, so an object with faulty values still takes its place in the
  // tree, and children keep the order in which they are built.
  if (parent) parent->children.push_back(&plan);
  return plan;
}

// Returns null only if no object could be made; mistakes in values, components or children are
// reported but leave the plan standing. `scope` collects the ids of the file being read, and
// `depth` counts the prefabs opened round it.
ObjectPlan* BlueprintBuilder::buildObject(const nlohmann::json& j, ObjectPlan* parent,
                                          const Place& at, Scope& scope, int depth) {
  const std::string parentPath = parent ? parent->path : "";
  if (!j.is_object()) {
    error(at, parentPath, "expected an object");
    return nullptr;
  }
  if (j.contains("prefab")) {
    ObjectPlan* instance = buildPrefabInstance(j, parent, at, scope, depth);
    // The instance's id belongs to the file that writes it, while an id on the prefab's own root
    // went into the inner scope. One object can thus be known by a different id on each side.
    if (instance) registerId(j, *instance, at, scope);
    return instance;
  }
  ObjectPlan& plan = newObject(parent);
  const auto id = j.find("id");
  // The id serves as a name until readValues() finds a "name": {"id": "door"} is called "door",
  // with "name": "Gate" it is called "Gate", and with neither it is "Object".
  plan.name = id != j.end() && id->is_string() ? id->get<std::string>() : "Object";
  // Comes first because it sets plan.path, which the errors of the later steps quote.
  readValues(j, plan, at);
  checkKeys(j, {"id", "name", "tag", "active", "transform", "components", "children"}, at,
            plan.path, "an object");
  registerId(j, plan, at, scope);
  if (const auto components = j.find("components"); components != j.end()) {
    readComponents(*components, plan, {at.file, join(at.pointer, "components")}, scope);
  }
  if (const auto children = j.find("children"); children != j.end()) {
    // Depth is passed on unchanged, since ordinary children do not count towards the prefab limit.
    buildList(*children, &plan, {at.file, join(at.pointer, "children")}, scope, depth);
  }
  return &plan;
}

// Layers are applied from the inside out: the prefab's content, then the instance's values, added
// components, overrides and added children. `written` is the scope of the file holding the
// instance, as opposed to `inner` for the prefab's own text.
ObjectPlan* BlueprintBuilder::buildPrefabInstance(const nlohmann::json& j, ObjectPlan* parent,
                                                  const Place& at, Scope& written, int depth) {
  const std::string parentPath = parent ? parent->path : "";
  const nlohmann::json& nameJson = j["prefab"];
  const Place namePlace{at.file, join(at.pointer, "prefab")};
  const std::string name = nameJson.is_string() ? nameJson.get<std::string>() : "";
  const std::string file = Content::prefabFile(name);
  if (file.empty()) {
    error(namePlace, parentPath, "expected a prefab name of letters, digits, '-' and '_'");
    return nullptr;
  }
  // The stack holds the prefabs being built right now, so A holding B holding A is caught and
  // shown as "A → B → A", while two instances side by side are fine.
  if (std::find(prefabStack_.begin(), prefabStack_.end(), name) != prefabStack_.end()) {
    std::string chain;
    for (const auto& p : prefabStack_)
      chain += p + " → ";
    error(namePlace, parentPath, "prefab '" + name + "' contains itself: " + chain + name);
    return nullptr;
  }
  // Checked before the file is read. With a limit of 3, prefabs open at depths 0, 1 and 2, and one
  // nested inside the third is refused.
  if (depth >= kMaxPrefabDepth) {
    error(namePlace, parentPath,
          "prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " levels");
    return nullptr;
  }
  const SourceFile* source = readFile(file);
  if (!source) {
    error(namePlace, parentPath, "prefab '" + name + "' could not be read (see above)");
    return nullptr;
  }
  // The prefab's own ids live in a scope of their own for each instance.
  Scope& inner = blueprint_.scopes.emplace_back();
  prefabStack_.push_back(name);
  // The root hangs directly below the instance's parent, with no object between them. It may be a
  // prefab instance itself, in which case this call comes back here one level deeper.
  ObjectPlan* root = buildObject(*source->document, parent, {source, ""}, inner, depth + 1);
  // Popped before the instance's own children are built, so a scene may hang a second instance of
  // the same prefab below the first without it counting as a cycle.
  prefabStack_.pop_back();
  if (!root) return nullptr;

  checkKeys(
      j,
      {"prefab", "id", "name", "tag", "active", "transform", "components", "children", "overrides"},
      at, root->path, "a prefab instance");
  // The instance's own values and additions belong to the file that writes the instance (the
  // scene, or the prefab that holds it), so that file's ids apply.
  readValues(j, *root, at);
  // The objects below were given paths under the prefab's own root name: with a root "Truck"
  // renamed "Red", "Truck/Wheel" has to become "Red/Wheel".
  renamePaths(*root);
  if (const auto components = j.find("components"); components != j.end()) {
    // These are added to the prefab's components and replace none, even of the same type. They
    // come before the overrides, which can therefore reach them too.
    readComponents(*components, *root, {at.file, join(at.pointer, "components")}, written);
  }
  if (const auto overrides = j.find("overrides"); overrides != j.end()) {
    applyOverrides(*overrides, *root, {at.file, join(at.pointer, "overrides")}, written);
  }
  if (const auto children = j.find("children"); children != j.end()) {
    // Built after the overrides, so an override path finds only the prefab's own objects and never
    // these additions.
    buildList(*children, root, {at.file, join(at.pointer, "children")}, written, depth);
  }
  return root;
}

void BlueprintBuilder::registerId(const nlohmann::json& j, ObjectPlan& plan, const Place& at,
                                  Scope& scope) {
  const auto id = j.find("id");
  if (id == j.end()) return;
  const Place place{at.file, join(at.pointer, "id")};
  if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
    error(place, plan.path, "expected an id text");
    return;
  }
  const std::string& text = id->get_ref<const std::string&>();
  if (text.find_first_of("/#@") != std::string::npos) {
    error(place, plan.path, "an id may not contain '/', '#' or '@'");
    return;
  }
  // The first holder keeps the id. A later object with the same id stays in the tree, but looking
  // the id up leads to the first.
  if (!scope.ids.emplace(text, &plan).second) {
    error(place, plan.path,
          "duplicate id '" + text + "' (also used by '" + scope.ids[text]->path + "')");
  }
}

// Writes only what `j` mentions and leaves the rest, so it can run again on the same plan: an
// instance that gives just a position keeps the prefab's rotation and scale. The last caller wins.
void BlueprintBuilder::readValues(const nlohmann::json& j, ObjectPlan& plan, const Place& at) {
  NoReferences none;
  ReadContext c(errors_, at.file->name, at.pointer, plan.path, none, content_.assets(), true);
  if (const auto name = j.find("name"); name != j.end()) {
    // The step keeps the context pointed at this key until the block ends, so it needs a name; a
    // temporary would be gone before the read.
    auto step = c.at("name");
    FieldReader<std::string>::read(*name, plan.name, c);
  }
  // Worked out even when no name is given, as a new plan has no path yet. Children are not
  // touched, so callers changing an object that has some must call renamePaths() afterwards.
  plan.path = plan.parent ? plan.parent->path + "/" + plan.name : plan.name;
  if (const auto tag = j.find("tag"); tag != j.end()) {
    auto step = c.at("tag");
    FieldReader<std::string>::read(*tag, plan.tag, c);
  }
  if (const auto active = j.find("active"); active != j.end()) {
    auto step = c.at("active");
    FieldReader<bool>::read(*active, plan.active, c);
  }
  const auto transform = j.find("transform");
  if (transform == j.end()) return;
  // Lives to the end of the function, so the steps for the parts nest inside it and an error can
  // point at transform/position.
  auto step = c.at("transform");
  if (!transform->is_object()) {
    c.error("expected an object with position, rotation and scale");
    return;
  }
  checkKeys(*transform, {"position", "rotation", "scale"}, {at.file, c.pointer()}, plan.path,
            "a transform");
  const std::pair<const char*, Vector3*> parts[] = {
      {"position", &plan.position}, {"rotation", &plan.eulerAngles}, {"scale", &plan.scale}};
  for (const auto& [key, out] : parts) {
    if (const auto v = transform->find(key); v != transform->end()) {
      auto partStep = c.at(key);
      FieldReader<Vector3>::read(*v, *out, c);
    }
  }
}

// Checks only the shape and type of each entry and appends a plan for it; a faulty entry is left
// out and the others still count.
void BlueprintBuilder::readComponents(const nlohmann::json& list, ObjectPlan& plan, const Place& at,
                                      const Scope& scope) {
  if (!list.is_array()) {
    error(at, plan.path, "expected a list of components");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& entry = list[i];
    const Place place{at.file, join(at.pointer, i)};
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      error(place, plan.path, "expected a component {\"type\": \"Name\", fields...}");
      continue;
    }
    const ComponentType* found = content_.registry().find(type->get<std::string>());
    if (!found || !found->creatable()) {
      error({at.file, join(place.pointer, "type")}, plan.path,
            "unknown component type '" + type->get<std::string>() +
                "'; known types: " + content_.registry().names());
      continue;
    }
    // The JSON is pointed to, not copied, so the document must outlive the plan. The scope goes
    // with it because ids named in these fields belong to the file that wrote them.
    plan.components.push_back({found, {{&entry, at.file, place.pointer, &scope}}, nullptr});
  }
}

void BlueprintBuilder::applyOverrides(const nlohmann::json& overrides, ObjectPlan& root,
                                      const Place& at, const Scope& scope) {
  if (!overrides.is_object()) {
    error(at, root.path, "expected an object of child path → changes");
    return;
  }
  // Changes apply one at a time in sorted key order, and each sees the names left by those before.
  // Once "Arm" has renamed its object to "Boom", the child is reached by "Boom/Hand" and no longer
  // by "Arm/Hand".
  for (const auto& [path, change] : overrides.items()) {
    const Place place{at.file, join(at.pointer, path)};
    ObjectPlan* target = &root;
    std::string_view rest = path;
    // Goes down one name per turn: "Arm/Hand" finds the root's child "Arm", then its child "Hand".
    // An empty path skips the loop and changes the root itself. Names are matched, not ids.
    while (target && !rest.empty()) {
      const auto slash = rest.find('/');
      bool ambiguous = false;
      target = childNamed(*target, rest.substr(0, slash), ambiguous);
      if (ambiguous) {
        error(place, root.path, "the path '" + path + "' is ambiguous: names repeat");
        break;
      }
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (!target) {
      error(place, root.path, "the prefab has no object at '" + path + "'");
      continue;
    }
    if (!change.is_object()) {
      error(place, target->path, "expected an object of changes");
      continue;
    }
    // There is no "children" here, so an override changes objects but cannot add any.
    checkKeys(change, {"name", "tag", "active", "transform", "components"}, place, target->path,
              "an override");
    readValues(change, *target, place);
    renamePaths(*target);
    if (const auto components = change.find("components"); components != change.end()) {
      overrideComponents(*components, *target, {at.file, join(place.pointer, "components")}, scope);
    }
  }
}

void BlueprintBuilder::overrideComponents(const nlohmann::json& byType, ObjectPlan& target,
                                          const Place& at, const Scope& scope) {
  if (!byType.is_object()) {
    error(at, target.path, "expected an object of component type → fields");
    return;
  }
  for (const auto& [typeName, fields] : byType.items()) {
    const Place place{at.file, join(at.pointer, typeName)};
    ComponentPlan* match = nullptr;
    int count = 0;
    for (ComponentPlan& c : target.components) {
      if (c.type->name() == typeName) {
        match = &c;
        ++count;
      }
    }
    // A type alone must pick out one component. Two of the same type, perhaps one from the prefab
    // and one added by the instance, are reported and neither is changed.
    if (count != 1) {
      error(place, target.path,
            count == 0 ? "the object has no " + typeName + " component to override"
                       : "the object has " + std::to_string(count) + " " + typeName +
                             " components; an override cannot tell them apart");
      continue;
    }
    // Queued behind the sources already there and not merged with them. For nested prefabs the
    // innermost file comes first and each enclosing one follows, so the order records which file
    // wrote last.
    match->sources.push_back({&fields, at.file, place.pointer, &scope});
  }
}

void BlueprintBuilder::renamePaths(ObjectPlan& plan) {
  // The object's own path is set before its children's, as each child builds on it.
  plan.path = plan.parent ? plan.parent->path + "/" + plan.name : plan.name;
  for (ObjectPlan* child : plan.children)
    renamePaths(*child);
}

}  // namespace engine
