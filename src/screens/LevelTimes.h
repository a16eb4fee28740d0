#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/TextLabel.h"
#include "state/Modes.h"

namespace game {

/// The complete panel's times: how long the level took, from its start to the finish, and
/// the best time so far for that level, which it saves (tenths of a second, under
/// bestTimeKey) when beaten. It acts each time its object is shown after a victory.
class LevelTimes : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  engine::Ref<engine::TextLabel> timeText;
  engine::Ref<engine::TextLabel> bestText;

  void onEnable() override;

  /// "bridgeModeBestTime3": the preference holding level 3's best time of bridge mode.
  static std::string bestTimeKey(Modes mode, int level);
  /// `tenths` of a second as minutes, seconds and tenths: "01:23.4".
  static std::string clock(int tenths);
};

}  // namespace game
