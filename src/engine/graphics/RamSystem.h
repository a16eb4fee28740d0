#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class HydraulicRam;

/// Makes every HydraulicRam of an engine follow its joints once per frame, after the
/// scripts, the animations and the routines have moved them, in the order the rams were
/// made. Made by the first ram; get it with RamSystem::of(engine).
class RamSystem : public EngineService, public EngineSystem {
 public:
  explicit RamSystem(Engine& engine);
  ~RamSystem() override;
  RamSystem(const RamSystem&) = delete;
  RamSystem& operator=(const RamSystem&) = delete;

  static RamSystem& of(Engine& engine);

  /// Moves `ram` from the next frame on, for as long as it lives.
  void add(HydraulicRam& ram);

  void afterTimers(double realSeconds) override;

 private:
  Engine& engine_;
  std::vector<Ref<HydraulicRam>> rams_;
};

}  // namespace engine
