#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdProblem.h"
#include "sdk/ads/CallbackThread.h"
#include "sdk/ads/NetworkConfig.h"
#include "sdk/ads/Request.h"

namespace engine {
class Engine;
}

namespace adsdk {

class Banner;
class FullScreenAd;

/// What the service, its banners and its full-screen ads share: the configuration and its
/// random draws, the callback thread, the observer, the screen that one full-screen ad at a
/// time may hold, and the way to the engine's background and return notifications.
/// Thread-safe. Made by AdService.
class AdNetwork {
 public:
  AdNetwork(engine::Engine& engine, std::shared_ptr<DeviceClock> clock);
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  /// Replaces the configuration and restarts its random draws from its seed.
  void configure(NetworkConfig config);
  FormatBehaviour behaviour(AdFormat format) const;
  double startSeconds() const;
  double lateCloseSeconds() const;

  void setObserver(std::function<void(const AdEvent&)> observer);
  /// Tells the observer, on the calling thread.
  void report(AdEvent::Kind kind, AdFormat format, const std::string& unit,
              std::string reason = {});
  /// Tells the observer of a load going out with `request`'s mark, on the calling thread.
  void reportRequest(AdFormat format, const std::string& unit, const Request& request);

  /// Decides, when the load goes out, how it will answer: nothing when it fills, else why
  /// not. Drawn in request order, so the same requests fill the same way on every run.
  std::optional<AdProblem> drawLoad(AdFormat format, const std::string& unit);
  /// Decides whether a show fails for the network's own reasons.
  std::optional<AdProblem> drawShowFailure(AdFormat format);

  /// Whether a person closes full-screen ads (a window's player) rather than the simulated
  /// viewer after the format's view time.
  void setPersonViewing(bool person);
  bool personViewing() const;

  /// Remembers `banner` for screens() of the banners on show; it may go away at any time.
  void addBanner(const std::shared_ptr<Banner>& banner);
  /// The banners made and not yet gone, in the order they were made, into `into` (cleared
  /// first, its storage kept).
  void banners(std::vector<std::shared_ptr<Banner>>& into) const;

  /// Gives the screen to `ad`; false while another full-screen ad holds it.
  bool claimScreen(FullScreenAd& ad);
  /// Frees the screen if `ad` holds it.
  void releaseScreen(const FullScreenAd& ad);
  bool screenTaken() const;
  /// The full-screen ad holding the screen, if any.
  std::shared_ptr<FullScreenAd> screenHolder() const;

  /// Sends the app to the background, or brings it back, as a full-screen ad covering it
  /// or closing does on a phone: posted to the engine's main thread.
  void sendAppToBackground();
  void bringAppBack();

  CallbackThread& thread() { return thread_; }

  /// Stops the thread and lets go of the engine; later calls do nothing harmful.
  void shutdown();

 private:
  double draw();  // in 0..1, mutex_ held
  void tell(const AdEvent& event);
  void postToEngine(void (*call)(engine::Engine&));

  mutable std::mutex mutex_;
  engine::Engine* engine_;
  NetworkConfig config_;
  std::mt19937 random_;
  std::function<void(const AdEvent&)> observer_;
  const FullScreenAd* screenHolder_ = nullptr;
  std::weak_ptr<FullScreenAd> holder_;  // the same ad, for screenHolder()
  bool personViewing_ = false;
  // Own lock: held only while asking no more than the banners' own state.
  mutable std::mutex bannersMutex_;
  mutable std::vector<std::weak_ptr<Banner>> banners_;
  CallbackThread thread_;
};

}  // namespace adsdk
