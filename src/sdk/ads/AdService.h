#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdProblem.h"
#include "sdk/ads/Anchor.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/BannerSize.h"
#include "sdk/ads/DeviceClock.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/NetworkConfig.h"
#include "sdk/ads/Request.h"
#include "sdk/ads/StartStatus.h"

namespace engine {
class Engine;
}

namespace adsdk {

class AdNetwork;

/// The mobile ad service of the simulated phone: start-up, banner views and loads of
/// full-screen ads from a simulated network (see NetworkConfig). Every answer and event
/// comes on a thread of its own, paced by the engine's DeviceClock; callers that touch
/// game state post to the engine's main-thread queue. One per engine:
/// `engine.service<adsdk::AdService>()`. Calls may come from any thread.
class AdService : public engine::EngineService {
 public:
  /// Answer to a load: an ad, or nothing and the reason.
  using LoadAnswer =
      std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdProblem> problem)>;

  explicit AdService(engine::Engine& engine);
  /// Stops the thread; answers and events not yet delivered are dropped.
  ~AdService() override;

  /// Replaces the network's behaviour (the default fills everything quickly).
  void configure(NetworkConfig config);
  /// Hears every request, fill, failure, show, impression and close, on the thread where it
  /// happens: requests and shows on the caller's, the rest on the service's.
  void setObserver(std::function<void(const AdEvent&)> observer);

  /// Starts the service; `done` follows after the network's start time. Each call starts
  /// it again and answers again.
  void start(std::function<void(const StartStatus&)> done);
  /// How many times start() was called.
  int starts() const;

  /// A banner view for `unitId` at `size` and `anchor`, not yet loaded.
  std::shared_ptr<Banner> createBanner(std::string unitId, BannerSize size, Anchor anchor);

  /// Loads a full-screen ad of `format` (not Banner, which answers with a WrongFormat
  /// problem) for `unitId`; `done` follows after the format's load time.
  void load(AdFormat format, std::string unitId, const Request& request, LoadAnswer done);

  /// Whether a full-screen ad holds the screen (from its show until its closed event).
  bool screenTaken() const;
  /// The full-screen ad on screen, if any.
  std::shared_ptr<FullScreenAd> adOnScreen() const;
  /// The banners made and not yet gone, oldest first, into `into` (cleared first, its
  /// storage kept); the visible ones are on screen.
  void banners(std::vector<std::shared_ptr<Banner>>& into) const;

  /// Whether a person closes the full-screen ads (FullScreenAd::closeByViewer()) instead of
  /// the simulated viewer after the format's view time. Off by default.
  void setPersonViewing(bool person);

  const std::shared_ptr<DeviceClock>& clock() const { return clock_; }

 private:
  std::shared_ptr<DeviceClock> clock_;
  std::shared_ptr<AdNetwork> network_;
  std::atomic<int> starts_ = 0;
};

}  // namespace adsdk
