#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "TempDirectory.h"

namespace engine {
class Content;
class Engine;
struct SceneBlueprint;
}  // namespace engine

namespace fuzz {

/// Puts fuzzed scene text through what the game does with a scene file: read and checked
/// with every game component registered, made into objects, played for a few frames (about
/// a tenth of a game second, with physics, routines, invocations and the ad and consent
/// stand-ins), then cleared away.
///
/// Made for speed: one engine serves input after input, so an input pays for its own
/// objects only, not for an engine and a physics world. An input that changes anything
/// beyond its objects (time scale, volume, control scheme, a saved preference, a scene
/// switch, the ad or consent services, the app sent to the background) gets a fresh engine
/// and data directory after it, so each input starts from a fresh engine's state apart from
/// the engine's clock; so does every kRenewEvery-th input, which bounds what no check sees.
class SceneHarness {
 public:
  static constexpr std::size_t kRenewEvery = 1000;
  /// Scenes of more objects are read and checked only (the largest seed has 59).
  static constexpr std::size_t kMostObjectsPlayed = 64;

  /// Reads the build list and prefabs of `contentRoot` with every game component registered.
  explicit SceneHarness(const std::filesystem::path& contentRoot);
  ~SceneHarness();
  SceneHarness(const SceneHarness&) = delete;
  SceneHarness& operator=(const SceneHarness&) = delete;

  /// Reads `text` as the scene file `fileName`; when it loads, plays it and clears it away.
  void run(std::string_view fileName, std::string_view text);

 private:
  void renewEngine();
  void play(engine::SceneBlueprint& blueprint);
  void clearObjects();
  bool changedMoreThanObjects() const;

  std::shared_ptr<const engine::Content> content_;
  TempDirectory dataDirectory_;
  std::unique_ptr<engine::Engine> engine_;
  std::size_t inputsOnEngine_ = 0;
  bool preferenceWritten_ = false;
};

}  // namespace fuzz
