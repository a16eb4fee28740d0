#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

/// The parameters that drive an object's animations: named bools and one-shot triggers.
/// Scripts set them; a front end's animation player reads them and consumes a trigger when
/// it fires the transition. Bools and triggers are separate sets, so one name can be both.
class AnimationController : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Sets the bool `name`; an existing name allocates nothing.
  void setBool(std::string_view name, bool value);
  /// The bool `name`; false when never set.
  bool getBool(std::string_view name) const;

  /// Sets the trigger `name`; it stays set until consumed or reset.
  void setTrigger(std::string_view name);
  /// Clears the trigger `name`, if set.
  void resetTrigger(std::string_view name);
  /// Whether the trigger `name` is set; false when never set.
  bool isTriggerSet(std::string_view name) const;
  /// Whether the trigger `name` was set; clears it.
  bool consumeTrigger(std::string_view name);

 private:
  struct Parameter {
    std::string name;
    bool value = false;
  };

  // Published as operations, which take their text as a std::string.
  void setTriggerByName(const std::string& name) { setTrigger(name); }
  void resetTriggerByName(const std::string& name) { resetTrigger(name); }

  static Parameter* find(std::vector<Parameter>& parameters, std::string_view name);
  static const Parameter* find(const std::vector<Parameter>& parameters, std::string_view name);
  static void set(std::vector<Parameter>& parameters, std::string_view name, bool value);

  std::vector<Parameter> bools_;
  std::vector<Parameter> triggers_;
};

}  // namespace engine
