#pragma once

namespace engine {

/// Where the player's files outlive the program only once handed on: in a browser, whose
/// page keeps them in its own storage. Elsewhere the file system keeps them by itself.
class BrowserStorage {
 public:
  /// Hands what the data directory holds now on to the browser's storage (in the
  /// background; the page reports a failure). Does nothing outside a browser.
  static void persist();
};

}  // namespace engine
