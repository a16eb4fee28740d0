/*
 * Runs one banner from request to answer. load() has the network draw the outcome at once and
 * posts answer() on the service's thread after the format's load time; answer() then stores the
 * result, reports it and fires the handlers. The three flags share one mutex, which is let go
 * before handlers run, so a handler can call back into the banner.
 */
#include "sdk/ads/Banner.h"

#include "sdk/ads/AdNetwork.h"

namespace adsdk {

Banner::Banner(std::shared_ptr<AdNetwork> network, std::string unitId, BannerSize size,
               Anchor anchor)
    : network_(std::move(network)), unitId_(std::move(unitId)), size_(size), anchor_(anchor) {}

void Banner::load(const Request& request) {
  if (destroyed()) return;
  network_->reportRequest(AdFormat::Banner, unitId_, request);
  const auto problem = network_->drawLoad(AdFormat::Banner, unitId_);
  const double latency = network_->behaviour(AdFormat::Banner).loadSeconds;
  network_->thread().after(latency,
                           [self = shared_from_this(), problem] { self->answer(problem); });
}

void Banner::answer(const std::optional<AdProblem>& problem) {
  {
    const std::lock_guard lock(mutex_);
    // destroy() may have come while the answer was on its way; the late answer is then dropped
    // unreported.
    if (destroyed_) return;
    loaded_ = !problem;
    // A fill also undoes a hide() made during the wait.
    displayed_ = !problem;
  }
  if (problem) {
    network_->report(AdEvent::Kind::Failed, AdFormat::Banner, unitId_, problem->message);
    failedHandlers_.fire(*problem);
  } else {
    network_->report(AdEvent::Kind::Loaded, AdFormat::Banner, unitId_);
    loadedHandlers_.fire();
  }
}

void Banner::show() {
  const std::lock_guard lock(mutex_);
  if (!destroyed_) displayed_ = true;
}

void Banner::hide() {
  const std::lock_guard lock(mutex_);
  displayed_ = false;
}

void Banner::destroy() {
  {
    const std::lock_guard lock(mutex_);
    destroyed_ = true;
    displayed_ = false;
    loaded_ = false;
  }
  loadedHandlers_.clear();
  failedHandlers_.clear();
}

bool Banner::visible() const {
  const std::lock_guard lock(mutex_);
  return loaded_ && displayed_;
}

bool Banner::loaded() const {
  const std::lock_guard lock(mutex_);
  return loaded_;
}

bool Banner::destroyed() const {
  const std::lock_guard lock(mutex_);
  return destroyed_;
}

}  // namespace adsdk
