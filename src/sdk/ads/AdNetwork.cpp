/*
 * Holds the state that the service, banners and full-screen ads share, behind two mutexes: one for
 * the banner list, the other for the configuration, draws, observer and screen holder. Loads and
 * shows take their verdicts from one seeded generator, so the order of calls shapes the answers.
 * Events reach a single observer on the calling thread, while background and return calls are
 * posted to the engine's main thread until shutdown() clears the engine pointer.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/FullScreenAd.h"

namespace adsdk {

// config_ is declared before random_, so its default seed is already set when the generator reads
// it; the two members must keep that order.
AdNetwork::AdNetwork(engine::Engine& engine, std::shared_ptr<DeviceClock> clock)
    : engine_(&engine),
      random_(static_cast<std::uint32_t>(config_.seed)),
      thread_(std::move(clock)) {}

void AdNetwork::configure(NetworkConfig config) {
  const std::lock_guard lock(mutex_);
  config_ = std::move(config);
  random_.seed(static_cast<std::uint32_t>(config_.seed));
}

FormatBehaviour AdNetwork::behaviour(AdFormat format) const {
  const std::lock_guard lock(mutex_);
  return config_.behaviour(format);
}

double AdNetwork::startSeconds() const {
  const std::lock_guard lock(mutex_);
  return config_.startSeconds;
}

double AdNetwork::lateCloseSeconds() const {
  const std::lock_guard lock(mutex_);
  return config_.lateCloseSeconds;
}

void AdNetwork::setObserver(std::function<void(const AdEvent&)> observer) {
  const std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void AdNetwork::report(AdEvent::Kind kind, AdFormat format, const std::string& unit,
                       std::string reason) {
  tell(AdEvent{kind, format, unit, std::move(reason), thread_.now()});
}

void AdNetwork::reportRequest(AdFormat format, const std::string& unit, const Request& request) {
  AdEvent event{AdEvent::Kind::Request, format, unit, {}, thread_.now()};
  event.nonPersonalised = request.nonPersonalised;
  tell(event);
}

// The observer is copied under the lock and called outside it, so it may call back into this
// object without deadlocking on the non-recursive mutex. One that has just been replaced can still
// receive an event already under way.
void AdNetwork::tell(const AdEvent& event) {
  std::function<void(const AdEvent&)> observer;
  {
    const std::lock_guard lock(mutex_);
    observer = observer_;
  }
  if (observer) observer(event);
}

// The shift leaves 0 to 16777215, so the result can be 0 but stays below 1.
double AdNetwork::draw() {
  // 24 bits of one engine output: the same on every platform, unlike the distributions.
  return static_cast<double>(random_() >> 8) / 16777216.0;
}

// An empty, published test or failing unit returns before the draw, so such requests leave later
// answers unchanged.
std::optional<AdProblem> AdNetwork::drawLoad(AdFormat format, const std::string& unit) {
  if (unit.empty())
    return AdProblem{AdProblem::Code::InvalidUnit, "the ad unit identifier is empty"};
  if (isPublishedTestUnit(unit)) return std::nullopt;
  const std::lock_guard lock(mutex_);
  const auto& failing = config_.failingUnits;
  if (std::find(failing.begin(), failing.end(), unit) != failing.end())
    return AdProblem{AdProblem::Code::InvalidUnit, "the network does not serve ad unit " + unit};
  // With a fillRate of 1 no draw is refused, and with 0 every draw is; at 0.25 a draw of exactly
  // 0.25 gets no fill.
  if (draw() >= config_.behaviour(format).fillRate)
    return AdProblem{AdProblem::Code::NoFill, "no ad to show for this request"};
  return std::nullopt;
}

std::optional<AdProblem> AdNetwork::drawShowFailure(AdFormat format) {
  const std::lock_guard lock(mutex_);
  // Takes a draw even at a rate of 0, from the same sequence as the loads, so an extra show shifts
  // later load answers.
  if (draw() < config_.behaviour(format).showFailureRate)
    return AdProblem{AdProblem::Code::ShowFailed, "the ad could not be put on screen"};
  return std::nullopt;
}

void AdNetwork::setPersonViewing(bool person) {
  const std::lock_guard lock(mutex_);
  personViewing_ = person;
}

bool AdNetwork::personViewing() const {
  const std::lock_guard lock(mutex_);
  return personViewing_;
}

void AdNetwork::addBanner(const std::shared_ptr<Banner>& banner) {
  const std::lock_guard lock(bannersMutex_);
  // Pruned on each addition so that dead entries do not pile up; banners() only skips them.
  std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
  banners_.push_back(banner);
}

void AdNetwork::banners(std::vector<std::shared_ptr<Banner>>& into) const {
  into.clear();
  const std::lock_guard lock(bannersMutex_);
  for (const auto& weak : banners_) {
    if (auto banner = weak.lock()) into.push_back(std::move(banner));
  }
}

bool AdNetwork::claimScreen(FullScreenAd& ad) {
  const std::lock_guard lock(mutex_);
  // Also refuses a second claim by the ad that already holds the screen.
  if (screenHolder_) return false;
  screenHolder_ = &ad;
  holder_ = ad.weak_from_this();
  return true;
}

void AdNetwork::releaseScreen(const FullScreenAd& ad) {
  const std::lock_guard lock(mutex_);
  // An ad that never got the screen, or already gave it back, must not end another ad's hold.
  if (screenHolder_ != &ad) return;
  screenHolder_ = nullptr;
  holder_.reset();
}

std::shared_ptr<FullScreenAd> AdNetwork::screenHolder() const {
  const std::lock_guard lock(mutex_);
  return holder_.lock();
}

bool AdNetwork::screenTaken() const {
  const std::lock_guard lock(mutex_);
  return screenHolder_ != nullptr;
}

void AdNetwork::postToEngine(void (*call)(engine::Engine&)) {
  // Held through the post, so shutdown() cannot clear engine_ between the check and its use.
  const std::lock_guard lock(mutex_);
  if (!engine_) return;
  engine::Engine* engine = engine_;
  engine->mainThread().post([engine, call] { call(*engine); });
}

void AdNetwork::sendAppToBackground() {
  postToEngine([](engine::Engine& e) { e.sendToBackground(); });
}

void AdNetwork::bringAppBack() {
  postToEngine([](engine::Engine& e) { e.returnFromBackground(); });
}

void AdNetwork::shutdown() {
  // Stopped before mutex_ is taken, because work on that thread locks the same mutex.
  thread_.stop();
  const std::lock_guard lock(mutex_);
  engine_ = nullptr;
  observer_ = nullptr;
  screenHolder_ = nullptr;
  holder_.reset();
}

}  // namespace adsdk
