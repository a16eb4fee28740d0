#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <variant>

namespace desktop {

/// SDL's video, started for the window and held until it closes. With no display SDL falls
/// back by itself to its offscreen driver, which shows nothing; the window takes that only
/// when SDL_VIDEODRIVER asks for it, and says so in one line.
class SdlVideo {
 public:
  /// Why no window can be shown, in one line.
  struct Failure {
    std::string message;
    bool noDisplay = false;  // SDL's video started, but only on its offscreen driver
  };

  /// Starts the video, or says why no window can be shown. A window that will be drawn
  /// offscreen is noted on `err`.
  static std::variant<std::unique_ptr<SdlVideo>, Failure> start(std::ostream& err);

  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  SdlVideo() = default;
};

}  // namespace desktop
