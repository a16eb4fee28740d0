#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ErrorLog.h"

namespace engine {

/// Opens web links (the store page, the privacy policy) in the desktop's browser. Links
/// come from scene data and ad callbacks, so anything but a plain http or https link is
/// refused: a file path or script link must never reach the desktop's opener.
class LinkOpener {
 public:
  /// Opens an accepted link; returns whether it could be handed on. Reports its own failures.
  using Opener = std::function<bool(const std::string&)>;

  /// `log` must outlive this object.
  explicit LinkOpener(ErrorLog& log);
  /// Reaps the openers that have finished; never waits for the others.
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  /// Hands `url` to the opener when isOpenable(url); otherwise logs the refusal. Returns
  /// whether the link was handed on. Does not wait for the browser.
  bool open(std::string_view url);

  /// Replaces the opener (a front end, or a headless runner that records links instead);
  /// an empty function restores the default, which starts `xdg-open <url>` without a shell.
  void setOpener(Opener opener);

  /// Whether `url` is an http or https link (scheme in any case) with a non-empty host and
  /// no whitespace or control character anywhere.
  static bool isOpenable(std::string_view url);

 private:
  bool startDesktopOpener(const std::string& url);
  void reapFinishedChildren();

  ErrorLog& log_;
  Opener opener_;
  std::vector<pid_t> children_;
};

}  // namespace engine
