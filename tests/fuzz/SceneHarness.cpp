#include "SceneHarness.h"

#include <array>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "BulletBlockCache.h"
#include "common/GameComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "engine/vehicle/VehicleKit.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/DeviceClock.h"
#include "sdk/consent/ConsentService.h"
#include "state/CommonInfos.h"

namespace fuzz {
namespace {

// Two display frames, then longer ones that take several fixed steps at once: starts,
// fixed steps with physics events (enters, stays, exits), updates, and routines and
// invocations up to their first waits all run. A tenth of a game second in all: longer play
// only steps the same bodies again, at the cost of the fuzzer's speed.
constexpr std::array<double, 4> kFrames = {1.0 / 60.0, 1.0 / 60.0, 1.0 / 30.0, 1.0 / 30.0};

std::shared_ptr<const engine::Content> loadContent(const std::filesystem::path& root) {
  engine::ComponentRegistry registry;
  game::registerGameComponents(registry);
  auto loaded = engine::Content::load(root, std::move(registry));
  if (!loaded) {
    throw std::runtime_error("fuzz content " + root.string() + ": " +
                             loaded.errors().front().text());
  }
  return *loaded;
}

}  // namespace

SceneHarness::SceneHarness(const std::filesystem::path& contentRoot)
    : content_(loadContent(contentRoot)), dataDirectory_("data") {
  BulletBlockCache::install();
  renewEngine();
}

SceneHarness::~SceneHarness() = default;

void SceneHarness::run(std::string_view fileName, std::string_view text) {
  auto result = engine::SceneLoader::readText(*content_, fileName, text);
  if (!result) return;
  // A machine or level copied over and over is read and checked in full, but not played:
  // stepping many copies of one machine finds nothing that a few do not, and one such input
  // took as long as a hundred others.
  if ((*result)->objects.size() > kMostObjectsPlayed) return;
  // The menu hands the chosen mode and level to the game scene through it.
  game::CommonInfos::restoreInitialValues();
  play(**result);
  clearObjects();
  if (changedMoreThanObjects() || ++inputsOnEngine_ >= kRenewEvery) renewEngine();
}

void SceneHarness::renewEngine() {
  engine_.reset();
  dataDirectory_.empty();
  engine::EngineOptions options;
  options.dataDirectory = dataDirectory_.path();
  options.echoErrorsToStderr = false;
  engine_ = std::make_unique<engine::Engine>(options);
  // Scene data names the links its buttons open; a fuzzer must never start a browser.
  engine::LinkOpener::of(*engine_).setOpener([](const std::string&) { return true; });
  engine::Preferences::of(*engine_).addChangeListener(
      [this](std::string_view, int) { preferenceWritten_ = true; });
  // The game scene and the menu load each other by name and index.
  engine::SceneManager::of(*engine_).setContent(content_);
  engine::SceneManager::of(*engine_).setWaitForBackgroundReads(true);
  inputsOnEngine_ = 0;
  preferenceWritten_ = false;
}

void SceneHarness::play(engine::SceneBlueprint& blueprint) {
  engine::Engine& engine = *engine_;
  engine::Errors errors;
  engine::SceneLoader::instantiate(engine, *content_, blueprint, errors);
  const bool services = engine.findService<adsdk::AdService>() != nullptr ||
                        engine.findService<consentsdk::ConsentService>() != nullptr;
  for (double seconds : kFrames) {
    engine.frame(seconds);
    // The ad and consent stand-ins answer on the device clock, as in a headless run.
    if (services) adsdk::DeviceClock::of(engine)->advance(seconds);
  }
  engine.errorLog().clear();
}

void SceneHarness::clearObjects() {
  std::vector<engine::SceneObject*> roots;
  for (const auto& object : engine_->objects()) {
    if (!object->parent()) roots.push_back(object.get());
  }
  for (engine::SceneObject* root : roots)
    engine_->destroyImmediately(*root);
}

bool SceneHarness::changedMoreThanObjects() const {
  engine::Engine& engine = *engine_;
  const auto* vehicles = engine.findService<engine::VehicleKit>();
  return preferenceWritten_ || engine.inBackground() || engine.time().timeScale() != 1.0 ||
         engine::AudioSystem::of(engine).listenerVolume() != 1.0f ||
         engine::DeviceInfo::of(engine).neverSleep() ||
         !engine::SceneManager::of(engine).activeSceneName().empty() ||
         engine.findService<adsdk::AdService>() != nullptr ||
         engine.findService<consentsdk::ConsentService>() != nullptr ||
         (vehicles != nullptr && vehicles->controlScheme() != engine::ControlScheme::TouchButtons);
}

}  // namespace fuzz
