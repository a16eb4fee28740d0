#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

class AssetLibrary;
class ComponentType;
class Object;
class ReadContext;

/// What a reference in scene data resolved to.
struct ResolvedReference {
  Object* live = nullptr;               // null when only checking
  const ComponentType* type = nullptr;  // the component's type; null for a scene object
};

/// Resolves "@id", "@id/child/path" and "@id#Type" texts within the scope of the field
/// being read. Implemented by the loader, once for checking and once for instantiating.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  /// `expected` null means a scene object. Failures are reported through `context`.
  virtual std::optional<ResolvedReference> resolve(std::string_view text,
                                                   const ComponentType* expected,
                                                   ReadContext& context) = 0;
  /// Checks that `path` (child names joined by '/') names an object below the one whose
  /// field is being read; failures are reported through `context`. Resolvers that know no
  /// hierarchy accept any path.
  virtual bool checkChildPath(std::string_view /*path*/, ReadContext& /*context*/) { return true; }
};

/// Appends `token` to a JSON pointer as one escaped reference token ('~' as "~0", '/' as
/// "~1"), without the '/' before it.
void appendPointerToken(std::string& pointer, std::string_view token);

/// An error in scene data, placed at `pointer` ("/" when empty) below the object at
/// `objectPath` ("scene" when empty), so that it reads
/// `FILE: /json/pointer (object path): message`.
Error dataError(std::string_view file, std::string_view pointer, std::string_view objectPath,
                std::string_view message);

/// For values that may not hold references (names, transforms): any reference is an error.
class NoReferences : public ReferenceResolver {
 public:
  std::optional<ResolvedReference> resolve(std::string_view text, const ComponentType* expected,
                                           ReadContext& context) override;
};

/// Where scene data is being read, and where its errors go. Each error line reads
/// `FILE: /json/pointer (object path): message`.
class ReadContext {
 public:
  ReadContext(Errors& errors, std::string file, std::string pointer, std::string objectPath,
              ReferenceResolver& resolver, const AssetLibrary& assets, bool applying)
      : errors_(errors),
        file_(std::move(file)),
        pointer_(std::move(pointer)),
        objectPath_(std::move(objectPath)),
        resolver_(resolver),
        assets_(assets),
        applying_(applying) {}

  /// Reports `message` at the current place.
  void error(std::string_view message);
  /// Moves one key or index down for as long as the returned guard lives.
  class Step {
   public:
    Step(ReadContext& context, std::string_view token);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    ReadContext& context_;
    std::size_t previousLength_;
  };
  Step at(std::string_view key) { return Step(*this, key); }
  Step at(std::size_t index) { return Step(*this, std::to_string(index)); }

  /// True when values go into live objects; false when the data is only being checked.
  bool applying() const { return applying_; }
  ReferenceResolver& resolver() { return resolver_; }
  const AssetLibrary& assets() const { return assets_; }
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& objectPath() const { return objectPath_; }
  std::size_t errorCount() const { return errors_.size(); }
  /// The field being read (references report under its name when used unset).
  const char* currentField() const { return currentField_; }
  void setCurrentField(const char* name) { currentField_ = name; }

 private:
  Errors& errors_;
  std::string file_;
  std::string pointer_;
  std::string objectPath_;
  ReferenceResolver& resolver_;
  const AssetLibrary& assets_;
  bool applying_;
  const char* currentField_ = nullptr;
};

}  // namespace engine
