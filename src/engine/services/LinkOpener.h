#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"
#include "engine/core/ErrorLog.h"

namespace engine {

class Engine;

/// Opens web links (the store page, the privacy policy) in the desktop's browser. Links
/// come from scene data and ad callbacks, so anything but a plain http or https link is
/// refused: a file path or script link must never reach the desktop's opener.
class LinkOpener : public EngineService {
 public:
  /// The engine's link opener, made on first use.
  static LinkOpener& of(Engine& engine);
  /// Opens an accepted link; returns whether it could be handed on. Reports its own failures.
  using Opener = std::function<bool(const std::string&)>;

  /// `log` must outlive this object.
  explicit LinkOpener(ErrorLog& log);
  explicit LinkOpener(Engine& engine);
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  /// Hands `url` to the opener when isOpenable(url); otherwise logs the refusal. Returns
  /// whether the link was handed on. Does not wait for the browser.
  bool open(std::string_view url);

  /// Replaces the opener (a front end, or a headless runner that records links instead);
  /// an empty function restores the default, openOnDesktop().
  void setOpener(Opener opener);

  /// Hands an accepted `url` to the platform's browser through SDL_OpenURL: on the Linux
  /// desktop that starts `xdg-open <url>` with the link as its one argument, no shell, and
  /// stdin and stdout on /dev/null, and returns without waiting for the browser. Logs why
  /// it could not (no xdg-open on the PATH). For openers that pass links on.
  bool openOnDesktop(const std::string& url);

  /// Whether `url` is an http or https link (scheme in any case) with a non-empty host and
  /// no whitespace or control character anywhere.
  static bool isOpenable(std::string_view url);

 private:
  ErrorLog& log_;
  Opener opener_;
};

}  // namespace engine
