#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "engine/core/FieldReader.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/FullScreenAd.h"

namespace engine {

/// An ad slot of the ad manager in scene data: ads are made at run time, so a scene can
/// only leave a slot empty (null).
template <class Ad>
requires std::same_as<Ad, adsdk::Banner> || std::same_as<Ad, adsdk::FullScreenAd>
struct FieldReader<std::shared_ptr<Ad>> {
  static std::string typeName() { return "null (ads are loaded at run time)"; }
  static void read(const nlohmann::json& j, std::shared_ptr<Ad>& out, ReadContext& c) {
    if (j.is_null()) {
      out.reset();
    } else {
      c.error("an ad slot can only be null in scene data; the ad manager loads its ads, found " +
              detail::describeJson(j));
    }
  }
};

}  // namespace engine
