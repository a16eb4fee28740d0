/*
 * Takes a loaded ad through its single showing. show() claims the screen from the network and
 * posts impression(); closing goes through closeByViewer(), viewerCloses() and close(), which pay
 * a reward, bring the app back and give the screen up. State changes under mutex_, while reports
 * and handlers run with it let go. shown_ is set only once a show has succeeded and is never
 * reset, so a failed draw or a taken screen does not use the ad up.
 */
#include "sdk/ads/FullScreenAd.h"

#include "sdk/ads/AdNetwork.h"

namespace adsdk {

FullScreenAd::FullScreenAd(std::shared_ptr<AdNetwork> network, AdFormat format, std::string unitId,
                           double expiresAt)
    : network_(std::move(network)),
      format_(format),
      unitId_(std::move(unitId)),
      expiresAt_(expiresAt) {}

// The caller holds mutex_. The first match decides: an ad both shown and destroyed is refused as
// destroyed.
std::optional<AdProblem> FullScreenAd::refusalLocked() const {
  if (destroyed_) return AdProblem{AdProblem::Code::Destroyed, "the ad was destroyed"};
  if (shown_)
    return AdProblem{AdProblem::Code::AlreadyShown, "the ad was shown already; load another"};
  if (network_->thread().now() >= expiresAt_)
    return AdProblem{AdProblem::Code::Expired, "the ad expired; load another"};
  return std::nullopt;
}

bool FullScreenAd::readyToShow() const {
  const std::lock_guard lock(mutex_);
  return !refusalLocked();
}

void FullScreenAd::show(std::function<void(const Reward&)> onReward) {
  std::optional<AdProblem> problem;
  {
    const std::lock_guard lock(mutex_);
    problem = refusalLocked();
    if (!problem) problem = network_->drawShowFailure(format_);
    // The claim comes last, so a show refused or failed for another reason never holds the screen.
    if (!problem && !network_->claimScreen(*this))
      problem = AdProblem{AdProblem::Code::ScreenTaken, "another full-screen ad is on screen"};
    if (!problem) {
      shown_ = true;
      onScreen_ = true;
      closableAt_ = network_->thread().now() + network_->behaviour(format_).viewSeconds;
      onReward_ = std::move(onReward);
    }
  }
  if (problem) {
    fail(*problem);
    return;
  }
  network_->report(AdEvent::Kind::Shown, format_, unitId_);
  auto self = shared_from_this();
  // Posted before the simulated close, so at equal due times, as with a view time of 0, the
  // impression still runs first.
  network_->thread().after(0.0, [self] { self->impression(); });
  if (network_->personViewing()) return;
  network_->thread().after(network_->behaviour(format_).viewSeconds,
                           [self] { self->closeByViewer(); });
}

std::optional<double> FullScreenAd::closableAt() const {
  const std::lock_guard lock(mutex_);
  if (!shown_) return std::nullopt;
  return closableAt_;
}

bool FullScreenAd::closeByViewer() {
  {
    const std::lock_guard lock(mutex_);
    // Shown at 10 with a view time of 5, the ad refuses at 14.9 and accepts at 15. closing_ stays
    // set, so a second call returns false even before the posted close has run.
    if (!onScreen_ || closing_ || network_->thread().now() < closableAt_) return false;
    closing_ = true;
  }
  if (network_->thread().isCurrent()) {
    viewerCloses();
  } else {
    network_->thread().after(0.0, [self = shared_from_this()] { self->viewerCloses(); });
  }
  return true;
}

void FullScreenAd::fail(const AdProblem& problem) {
  network_->report(AdEvent::Kind::Failed, format_, unitId_, problem.message);
  network_->thread().after(
      0.0, [self = shared_from_this(), problem] { self->showFailedHandlers_.fire(problem); });
}

void FullScreenAd::impression() {
  network_->sendAppToBackground();
  network_->report(AdEvent::Kind::Impression, format_, unitId_);
  impressionHandlers_.fire();
}

void FullScreenAd::viewerCloses() {
  std::function<void(const Reward&)> onReward;
  {
    const std::lock_guard lock(mutex_);
    // Moved out so that it is paid once, and called outside the lock, where it may use the ad.
    onReward = std::move(onReward_);
  }
  if (isRewarded(format_) && onReward) onReward(Reward{});
  const double late = network_->lateCloseSeconds();
  if (late > 0.0) {
    // With a late close the app is back while onScreen() still says true, until close() runs.
    network_->bringAppBack();
    network_->thread().after(late, [self = shared_from_this()] { self->close(); });
  } else {
    close();
    network_->bringAppBack();
  }
}

void FullScreenAd::close() {
  {
    const std::lock_guard lock(mutex_);
    onScreen_ = false;
  }
  // Released before the handlers fire, so a closed handler can show the next ad.
  network_->releaseScreen(*this);
  network_->report(AdEvent::Kind::Closed, format_, unitId_);
  closedHandlers_.fire();
}

void FullScreenAd::destroy() {
  const std::lock_guard lock(mutex_);
  destroyed_ = true;
}

bool FullScreenAd::destroyed() const {
  const std::lock_guard lock(mutex_);
  return destroyed_;
}

bool FullScreenAd::onScreen() const {
  const std::lock_guard lock(mutex_);
  return onScreen_;
}

}  // namespace adsdk
