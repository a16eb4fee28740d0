/*
 * Fronts the shared network object and adds the timing of answers. A load is reported and decided
 * at once on the calling thread, but its ad or problem is delivered later by the callback thread.
 * Destroying the service shuts the network down.
 */
#include "sdk/ads/AdService.h"

#include "sdk/ads/AdNetwork.h"

namespace adsdk {

AdService::AdService(engine::Engine& engine)
    : clock_(DeviceClock::of(engine)), network_(std::make_shared<AdNetwork>(engine, clock_)) {}

AdService::~AdService() {
  // Needed explicitly, because queued load answers share ownership of the network and could keep
  // it alive after this pointer goes.
  network_->shutdown();
}

void AdService::configure(NetworkConfig config) {
  network_->configure(std::move(config));
}

void AdService::setObserver(std::function<void(const AdEvent&)> observer) {
  network_->setObserver(std::move(observer));
}

void AdService::start(std::function<void(const StartStatus&)> done) {
  ++starts_;
  network_->thread().after(network_->startSeconds(),
                           [done = std::move(done)] { done(StartStatus{}); });
}

int AdService::starts() const {
  return starts_;
}

std::shared_ptr<Banner> AdService::createBanner(std::string unitId, BannerSize size,
                                                Anchor anchor) {
  auto banner = std::make_shared<Banner>(network_, std::move(unitId), size, anchor);
  network_->addBanner(banner);
  return banner;
}

void AdService::load(AdFormat format, std::string unitId, const Request& request, LoadAnswer done) {
  network_->reportRequest(format, unitId, request);
  std::optional<AdProblem> problem;
  // A banner format is refused before drawLoad(), so it uses up no random draw, yet its answer
  // still waits for the load time.
  if (!isFullScreen(format)) {
    problem = AdProblem{AdProblem::Code::WrongFormat, "banners load through their Banner"};
  } else {
    problem = network_->drawLoad(format, unitId);
  }
  // Copied now, so a configure() call during the load changes neither its delay nor its expiry.
  const FormatBehaviour behaviour = network_->behaviour(format);
  network_->thread().after(
      behaviour.loadSeconds, [network = network_, format, behaviour, unitId = std::move(unitId),
                              problem, done = std::move(done)] {
        if (problem) {
          network->report(AdEvent::Kind::Failed, format, unitId, problem->message);
          done(nullptr, problem);
          return;
        }
        // Expiry counts from the answer, not the request: asked at 10 s with a load time of 0.8 s
        // and an expiry of 3600 s, the ad lasts until about 3610.8 s.
        const double expiresAt = network->thread().now() + behaviour.expirySeconds;
        auto ad = std::make_shared<FullScreenAd>(network, format, unitId, expiresAt);
        network->report(AdEvent::Kind::Loaded, format, unitId);
        done(std::move(ad), std::nullopt);
      });
}

bool AdService::screenTaken() const {
  return network_->screenTaken();
}

std::shared_ptr<FullScreenAd> AdService::adOnScreen() const {
  return network_->screenHolder();
}

void AdService::banners(std::vector<std::shared_ptr<Banner>>& into) const {
  network_->banners(into);
}

void AdService::setPersonViewing(bool person) {
  network_->setPersonViewing(person);
}

}  // namespace adsdk
