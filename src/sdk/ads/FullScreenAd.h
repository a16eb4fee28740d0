#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdProblem.h"
#include "sdk/ads/Handlers.h"
#include "sdk/ads/Reward.h"

namespace adsdk {

class AdNetwork;

/// A loaded ad of any full-screen format (see AdFormat.h). It can be shown
/// once, until it expires. Showing it covers the game, which goes to the background, until
/// the viewer closes it: the simulated viewer after the format's view time, or a person
/// (see AdService::setPersonViewing()) once that time is up. Its events come on the service's
/// thread. Thread-safe. Made by AdService::load().
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::shared_ptr<AdNetwork> network, AdFormat format, std::string unitId,
               double expiresAt);
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  /// Device seconds from which it may no longer be shown.
  double expiresAt() const { return expiresAt_; }

  /// Whether show() may put it on screen: not shown yet, not destroyed, not expired.
  bool readyToShow() const;

  /// Puts it on screen: the game goes to the background, an impression event follows, and
  /// when the viewer closes it the game comes back and a closed event comes (after the
  /// return when the network's close events come late). A rewarded ad watched to the end
  /// calls `onReward` on the service's thread first. An ad that is not ready, or a screen
  /// that another full-screen ad holds, gives a show-failed event instead.
  void show(std::function<void(const Reward&)> onReward = {});

  /// Lets the ad go: it can no longer be shown. One already on screen stays there until
  /// the viewer closes it, and its events still come.
  void destroy();

  bool destroyed() const;
  /// From the show until the closed event.
  bool onScreen() const;
  /// Device seconds from which the viewer may close it: its show plus the format's view
  /// time, which a rewarded ad must be watched for to pay; nothing before its show.
  std::optional<double> closableAt() const;

  /// The viewer closes the ad, as the simulated viewer does at the end of the view time: a
  /// rewarded ad pays, the game comes back and the closed event follows, on the service's
  /// thread. False, and nothing happens, when it is not on screen, is closing already, or
  /// the view time is not up.
  bool closeByViewer();

  void onImpression(std::function<void()> handler) { impressionHandlers_.add(std::move(handler)); }
  void onClosed(std::function<void()> handler) { closedHandlers_.add(std::move(handler)); }
  void onShowFailed(std::function<void(const AdProblem&)> handler) {
    showFailedHandlers_.add(std::move(handler));
  }

 private:
  std::optional<AdProblem> refusalLocked() const;
  void fail(const AdProblem& problem);
  void impression();
  void viewerCloses();
  void close();

  std::shared_ptr<AdNetwork> network_;
  const AdFormat format_;
  const std::string unitId_;
  const double expiresAt_;

  mutable std::mutex mutex_;
  bool shown_ = false;
  bool onScreen_ = false;
  bool closing_ = false;
  double closableAt_ = 0.0;
  bool destroyed_ = false;
  std::function<void(const Reward&)> onReward_;
  Handlers<> impressionHandlers_;
  Handlers<> closedHandlers_;
  Handlers<AdProblem> showFailedHandlers_;
};

}  // namespace adsdk
