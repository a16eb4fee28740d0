/*
 * Reads a binding: a target reference, the name of an operation on the target's type, and an
 * optional argument. The steps depend on each other, since the resolved type supplies the
 * operation and the operation decides which argument fits. Faults are reported to the context, and
 * the output is written only after every check that ends the read has passed.
 */
#include "engine/core/FieldReader.h"

#include "engine/core/Component.h"

namespace engine {
namespace {

// The object's single key picks the kind and its value is read as that kind, so {"int": 3} becomes
// Argument::ofInt(3). Gives nullopt when no argument could be read.
std::optional<Argument> readArgument(const nlohmann::json& j, ReadContext& c) {
  if (!j.is_object() || j.size() != 1) {
    c.error("expected an argument such as {\"int\": 1}, {\"float\": 0.5} or {\"text\": \"...\"}");
    return std::nullopt;
  }
  const std::string kind = j.begin().key();
  const nlohmann::json& value = j.begin().value();
  auto step = c.at(kind);
  if (kind == "int") {
    int v = 0;
    // The reader's result is judged by the context's error count: if it grew during the read, v is
    // not used.
    const std::size_t before = c.errorCount();
    FieldReader<int>::read(value, v, c);
    if (c.errorCount() == before) return Argument::ofInt(v);
  } else if (kind == "float") {
    float v = 0;
    const std::size_t before = c.errorCount();
    FieldReader<float>::read(value, v, c);
    if (c.errorCount() == before) return Argument::ofFloat(v);
  } else if (kind == "text") {
    if (value.is_string()) return Argument::ofText(value.get<std::string>());
    detail::wrongType(value, "a text", c);
  } else {
    c.error("unknown argument kind '" + kind + "'; use int, float or text");
  }
  return std::nullopt;
}

}  // namespace

void FieldReader<Binding>::read(const nlohmann::json& j, Binding& out, ReadContext& c) {
  if (!j.is_object()) {
    detail::wrongType(j, "a binding {\"target\": \"@id#Type\", \"operation\": \"Name\"}", c);
    return;
  }
  // A stray key is reported, but the rest of the binding is still checked, so one pass can report
  // several faults.
  for (const auto& [key, value] : j.items()) {
    if (key != "target" && key != "operation" && key != "argument") {
      auto step = c.at(key);
      c.error("unknown key '" + key + "' of a binding; use target, operation and argument");
    }
  }
  const auto target = j.find("target");
  const auto operation = j.find("operation");
  if (target == j.end() || operation == j.end()) {
    c.error("a binding needs a \"target\" and an \"operation\"");
    return;
  }
  std::optional<ResolvedReference> resolved;
  {
    // The enclosing block ends this step before the one for the operation begins.
    auto step = c.at("target");
    if (!target->is_string() || !target->get_ref<const std::string&>().starts_with("@")) {
      detail::wrongType(*target, "a reference such as \"@id#Type\"", c);
      return;
    }
    resolved =
        c.resolver().resolve(target->get_ref<const std::string&>(), &Component::componentType(), c);
    if (!resolved) return;
  }
  auto step = c.at("operation");
  if (!operation->is_string()) {
    detail::wrongType(*operation, "the name of an operation", c);
    return;
  }
  const std::string& name = operation->get_ref<const std::string&>();
  // Looked up on the resolved type rather than the live object, so the name can be checked without
  // using an instance.
  const Operation* op = resolved->type->findOperation(name);
  if (!op) {
    c.error(resolved->type->name() + " has no operation '" + name +
            "'; its operations are: " + resolved->type->operationNames());
    return;
  }
  Argument argument;
  const auto given = j.find("argument");
  if (given != j.end()) {
    auto argStep = c.at("argument");
    auto read = readArgument(*given, c);
    if (!read) return;
    argument = std::move(*read);
  }
  // Without an argument, a float operation takes the slider's value.
  const bool fits = argument.kind == op->argKind() ||
                    (argument.kind == ArgKind::None && op->argKind() == ArgKind::Float);
  // Kinds must match exactly, with no conversion: a float operation accepts {"float": 0.5} but
  // refuses {"int": 1}.
  if (!fits) {
    c.error(resolved->type->name() + "." + name + " takes " + argKindName(op->argKind()) +
            " but the binding gives " + argKindName(argument.kind));
    return;
  }
  // When the context is not applying, the binding has been fully checked by now and out stays as
  // it was. The live object is used only past this point.
  if (!c.applying()) return;
  out.target = Ref<Component>(dynamic_cast<Component*>(resolved->live));
  out.operation = name;
  out.argument = std::move(argument);
}

}  // namespace engine
