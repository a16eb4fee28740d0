#pragma once

namespace adsdk {

/// Where on the screen a banner view sits.
enum class Anchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centre };

}  // namespace adsdk
