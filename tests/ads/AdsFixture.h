#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AdsManagerProbe.h"
#include "ads/AdsComponents.h"
#include "ads/AdsManager.h"
#include "engine/ContentFixture.h"
#include "engine/core/Operation.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceInfo.h"
#include "sdk/ads/AdService.h"
#include "sdk/consent/ConsentService.h"

namespace game::test {

/// An ad request, load or show as the simulated network saw it.
struct SeenEvent {
  adsdk::AdEvent::Kind kind;
  adsdk::AdFormat format;
  std::string unit;
  double deviceTime;
  bool nonPersonalised;
};

/// A menu scene that holds an ad manager (with the given fields) and optionally a consent
/// manager, driven as the headless runner drives it: the device clock steps before every
/// frame, and the network's events are collected.
class AdsTest : public engine::test::ContentTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  AdsTest() {
    write("build.json", R"({"scenes": ["scenes/Menu.json", "scenes/Game.json"]})");
    write("scenes/Game.json", R"({"objects": [{"name": "Level"}]})");
    ads().setObserver([this](const adsdk::AdEvent& e) {
      const std::lock_guard lock(mutex_);
      events_.push_back({e.kind, e.format, e.unit, e.deviceTime, e.nonPersonalised});
    });
  }

  /// Loads the menu with an ad manager whose fields are `fields` (a JSON object's members)
  /// on a device of `memoryMegabytes` (nothing: one that does not tell).
  void loadMenu(const std::string& fields = "", std::optional<int> memoryMegabytes = 4096,
                bool withConsent = false) {
    const std::string manager =
        R"({"type": "AdsManager")" + (fields.empty() ? "" : ", " + fields) + "}";
    write("scenes/Menu.json", R"({"objects": [{"id": "ads", "name": "Ads", "components": [)" +
                                  manager + (withConsent ? R"(, {"type": "UmpManager"})" : "") +
                                  "]}]}");
    engine::DeviceInfo::of(engine_).setMemoryMegabytesForTesting(memoryMegabytes);
    useContent(registerAdsComponents);
    const auto errors = engine::SceneManager::of(engine_).loadNow(0);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(AdsManager::instance);
  }

  AdsManager& manager() { return *AdsManager::instance; }
  AdsManagerProbe inspect() { return AdsManagerProbe(manager()); }
  adsdk::AdService& ads() { return engine_.service<adsdk::AdService>(); }
  consentsdk::ConsentService& consent() { return engine_.service<consentsdk::ConsentService>(); }

  void configure(const std::function<void(adsdk::NetworkConfig&)>& change) {
    change(network_);
    ads().configure(network_);
  }

  /// Calls the manager's operation `name` as a binding or a delayed invocation would.
  void call(const std::string& name) {
    const engine::Operation* operation = AdsManager::componentType().findOperation(name);
    ASSERT_TRUE(operation) << name << " is not an operation of AdsManager";
    operation->call(manager(), engine::Argument::none());
  }

  /// Starts the ad service as the consent flow would, and waits for the first loads.
  void initialise(double wait = 8.0) {
    manager().InitializeAdmob();
    run(wait);
  }

  /// Lets ads be requested as the consent flow does, while the service's start takes a day:
  /// no first loads come, only what the test asks for.
  void allowAds() {
    adsdk::NetworkConfig slowStart = network_;
    slowStart.startSeconds = 86400.0;
    ads().configure(slowStart);
    manager().InitializeAdmob();
    ads().configure(network_);
  }

  /// Runs frames of kFrame for `seconds`, stepping the device clock first in each.
  void run(double seconds) {
    const int count = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < count; ++i)
      step();
  }
  void step() {
    clock_->advanceTo(deviceTime_);
    engine_.frame(kFrame);
    deviceTime_ += kFrame;
  }

  /// The network's events of `kind` (and `format` if given), in order.
  std::vector<SeenEvent> seen(adsdk::AdEvent::Kind kind,
                              std::optional<adsdk::AdFormat> format = std::nullopt) {
    const std::lock_guard lock(mutex_);
    std::vector<SeenEvent> out;
    for (const auto& e : events_) {
      if (e.kind == kind && (!format || e.format == *format)) out.push_back(e);
    }
    return out;
  }
  std::size_t requests(adsdk::AdFormat format) {
    return seen(adsdk::AdEvent::Kind::Request, format).size();
  }
  void forgetEvents() {
    const std::lock_guard lock(mutex_);
    events_.clear();
  }

  adsdk::NetworkConfig network_;
  std::shared_ptr<adsdk::DeviceClock> clock_ = adsdk::DeviceClock::of(engine_);
  double deviceTime_ = 0.0;
  std::mutex mutex_;
  std::vector<SeenEvent> events_;
};

}  // namespace game::test
