#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ads/AdProblem.h"
#include "sdk/ads/Anchor.h"
#include "sdk/ads/BannerSize.h"
#include "sdk/ads/Handlers.h"
#include "sdk/ads/Request.h"

namespace adsdk {

class AdNetwork;

/// A banner view: one ad unit at one size and place on the screen. It is displayed as soon
/// as a load fills it, and can then be hidden and shown again without a new load. Its
/// events come on the service's thread. Thread-safe. Made by AdService::createBanner().
class Banner : public std::enable_shared_from_this<Banner> {
 public:
  Banner(std::shared_ptr<AdNetwork> network, std::string unitId, BannerSize size, Anchor anchor);
  Banner(const Banner&) = delete;
  Banner& operator=(const Banner&) = delete;

  const std::string& unitId() const { return unitId_; }
  BannerSize size() const { return size_; }
  Anchor anchor() const { return anchor_; }

  /// Asks the network for an ad. The answer comes as a loaded event (and the banner is on
  /// screen) or a load-failed event (and it is off screen).
  void load(const Request& request);
  /// Puts a loaded banner back on screen; before a load it only marks it to be displayed.
  void show();
  /// Takes it off screen, keeping its ad.
  void hide();
  /// Takes it off screen for good: later loads go unanswered and no event comes any more.
  void destroy();

  /// Whether it has an ad and is displayed.
  bool visible() const;
  /// Whether its last answered load filled.
  bool loaded() const;
  bool destroyed() const;

  void onLoaded(std::function<void()> handler) { loadedHandlers_.add(std::move(handler)); }
  void onLoadFailed(std::function<void(const AdProblem&)> handler) {
    failedHandlers_.add(std::move(handler));
  }

 private:
  void answer(const std::optional<AdProblem>& problem);

  std::shared_ptr<AdNetwork> network_;
  const std::string unitId_;
  const BannerSize size_;
  const Anchor anchor_;

  mutable std::mutex mutex_;
  bool loaded_ = false;
  bool displayed_ = false;
  bool destroyed_ = false;
  Handlers<> loadedHandlers_;
  Handlers<AdProblem> failedHandlers_;
};

}  // namespace adsdk
