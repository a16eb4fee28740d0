#pragma once

#include <atomic>
#include <future>

#include "engine/scene/SceneLoader.h"

namespace engine {

/// A scene being loaded in the background by build index. The file is read and checked
/// off the main thread; the scene switches at the end of the first frame in which reading
/// is done and activation is allowed. Until then progress stays within 0..0.9, and moves on
/// only as a frame begins: the whole frame sees how far the reading had come then, never a
/// value that depends on how far the reading thread gets while the frame runs, so runs
/// repeat exactly, with a reading thread or without one (where the read is done at once).
class AsyncSceneLoad {
 public:
  explicit AsyncSceneLoad(int buildIndex) : buildIndex_(buildIndex) {}

  /// 0..0.9 while reading or held; 1 once the scene has switched.
  float progress() const;
  /// True once the scene switched, or the load failed.
  bool isDone() const { return done_; }
  /// True if the scene had errors and the current scene stayed.
  bool failed() const { return failed_; }
  bool allowSceneActivation() const { return allowActivation_; }
  /// Holding activation keeps the read scene waiting; allowing it switches at frame end.
  void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  int buildIndex() const { return buildIndex_; }

 private:
  friend class SceneManager;

  int buildIndex_;
  std::atomic<float> readProgress_{0.0f};  // the reading's, as it goes
  float seenProgress_ = 0.0f;              // readProgress_ as the frame began
  std::future<SceneLoader::Result> reading_;
  std::optional<SceneLoader::Result> read_;
  bool allowActivation_ = true;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
