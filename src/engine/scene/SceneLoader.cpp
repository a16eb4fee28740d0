/*
 * Turns scene files into a checked blueprint and a blueprint into live objects. read() and
 * readText() differ only in where the document comes from; both let BlueprintBuilder fill the
 * plans and then pass them to check(). Field values go through readFields() twice, first in
 * check() with no component to write to, which only gathers errors, and again in instantiate(),
 * which writes them. instantiate() relies on make() having set the `live` pointers in the plans
 * before it reads any field.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/BlueprintBuilder.h"
#include "engine/scene/BlueprintResolver.h"
#include "engine/scene/Content.h"
#include "engine/scene/JsonFile.h"

namespace engine {
namespace {

/// Every field name of `type` and its bases, for checking a component entry's keys.
bool hasField(const ComponentType& type, std::string_view key) {
  // An entry's "type" key is let through although it need not be in the type's field table.
  return key == "type" || type.findField(key) != nullptr;
}

/// Reads a component entry's fields, base classes first, each class in table order.
void readChain(const ComponentType& type, void* owner, const nlohmann::json& fields,
               ReadContext& c) {
  if (const ComponentType* base = type.base()) readChain(*base, owner, fields, c);
  for (const Field& field : type.fields().fields()) {
    // A field the entry leaves out is not touched, so a later source changes just the fields it
    // names and keeps what earlier ones set.
    const auto value = fields.find(field.name());
    if (value == fields.end()) continue;
    auto step = c.at(field.name());
    field.read(owner, *value, c);
  }
}

// Creates the object for `plan` and, by recursion, those below it, parents before children.
// Components are added with no fields read yet; the `live` pointers recorded here are what the
// field pass uses to find them.
SceneObject& make(Engine& engine, ObjectPlan& plan, SceneObject* parent) {
  SceneObject& object = engine.createObject(plan.name, parent);
  object.setTag(plan.tag);
  object.transform().setLocalPosition(plan.position);
  object.transform().setLocalEulerAngles(plan.eulerAngles);
  object.transform().setLocalScale(plan.scale);
  object.setActive(plan.active);
  for (ComponentPlan& component : plan.components) {
    component.live = &object.addComponent(component.type->create());
  }
  plan.live = &object;
  for (ObjectPlan* child : plan.children)
    make(engine, *child, &object);
  return object;
}

}  // namespace

void SceneLoader::readFields(const Content& content, const ObjectPlan& object,
                             const ComponentPlan& component, bool live, Errors& errors) {
  // Sources are applied in order, so the last one to name a field wins.
  for (const FieldSource& source : component.sources) {
    // The resolver is made anew for each source because an override may come from another file
    // than the component, and its references resolve in its own scope.
    BlueprintResolver resolver(content.registry(), *source.scope, object, live);
    ReadContext c(errors, source.file->name, source.pointer, object.path, resolver,
                  content.assets(), live);
    if (!source.fields->is_object()) {
      c.error("expected an object of " + component.type->name() + " fields");
      // One malformed source does not stop the others from being read, so their errors are
      // reported in the same run.
      continue;
    }
    for (const auto& [key, value] : source.fields->items()) {
      if (hasField(*component.type, key)) continue;
      auto step = c.at(key);
      c.error("unknown field '" + key + "' of " + component.type->name() +
              "; its fields are: " + component.type->fieldNames());
    }
    // The owner is null while checking, so a field's read() may write through it only when the
    // context is live.
    readChain(*component.type, live ? static_cast<void*>(component.live) : nullptr, *source.fields,
              c);
  }
}

SceneLoader::Result SceneLoader::read(const Content& content, int buildIndex,
                                      const std::function<void(float)>& progress) {
  Errors errors;
  auto blueprint = std::make_unique<SceneBlueprint>();
  BlueprintBuilder(content, *blueprint, errors).build(buildIndex);
  return check(content, std::move(blueprint), std::move(errors), progress);
}

SceneLoader::Result SceneLoader::readText(const Content& content, std::string_view fileName,
                                          std::string_view text) {
  engine::Result<nlohmann::json> parsed = JsonFile::parse(text, fileName);
  // A syntax error ends the work here, since there is no document to build plans from.
  if (!parsed) return parsed.errors();
  Errors errors;
  auto blueprint = std::make_unique<SceneBlueprint>();
  BlueprintBuilder(content, *blueprint, errors)
      .build(std::string(fileName),
             SourceFile{std::string(fileName),
                        std::make_shared<const nlohmann::json>(std::move(*parsed))});
  return check(content, std::move(blueprint), std::move(errors), {});
}

SceneLoader::Result SceneLoader::check(const Content& content,
                                       std::unique_ptr<SceneBlueprint> blueprint, Errors errors,
                                       const std::function<void(float)>& progress) {
  // Building the plans counts as the first half of the progress and checking fields as the second.
  if (progress) progress(0.5f);
  const std::size_t total = blueprint->objects.size();
  std::size_t done = 0;
  for (const ObjectPlan& object : blueprint->objects) {
    for (const ComponentPlan& component : object.components) {
      readFields(content, object, component, false, errors);
    }
    // With four objects the reports are 0.625, 0.75, 0.875 and 1. A scene without objects stays at
    // 0.5.
    if (progress && total) progress(0.5f + 0.5f * static_cast<float>(++done) / total);
  }
  // Holds the builder's errors as well as those of this pass, so one failed load lists both.
  if (!errors.empty()) return errors;
  return blueprint;
}

void SceneLoader::instantiate(Engine& engine, const Content& content, SceneBlueprint& blueprint,
                              Errors& errors) {
  // Must outlive both loops: the objects wake when the batch ends, and by then their fields have
  // to be set.
  Engine::LoadBatch batch(engine);
  // The whole scene is created before any field is read, so a reference can point to an object
  // that comes later in the file.
  for (ObjectPlan* root : blueprint.roots)
    make(engine, *root, nullptr);
  for (const ObjectPlan& object : blueprint.objects) {
    for (const ComponentPlan& component : object.components) {
      readFields(content, object, component, true, errors);
    }
  }
}

}  // namespace engine
