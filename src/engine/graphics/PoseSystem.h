#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Posed;

/// The Posed components of an engine, in the order they were made, posed together by
/// whatever draws the engine's frames just before it reads one. Made by the first such
/// component; get it with PoseSystem::of(engine).
class PoseSystem : public EngineService {
 public:
  explicit PoseSystem(Engine&) {}

  static PoseSystem& of(Engine& engine);

  /// Poses `posed` from the next drawn frame on, for as long as it lives.
  void add(Posed& posed);
  /// Poses every live one that is enabled on an active object. Allocates nothing.
  void poseAll();

 private:
  void dropGone();

  std::vector<Ref<Posed>> posed_;
};

}  // namespace engine
