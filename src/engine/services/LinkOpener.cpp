#include "engine/services/LinkOpener.h"

#include "engine/core/Engine.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

LinkOpener& LinkOpener::of(Engine& engine) {
  return engine.service<LinkOpener>();
}

LinkOpener::LinkOpener(Engine& engine) : LinkOpener(engine.errorLog()) {}
namespace {

bool isControlOrSpace(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x21 || byte == 0x7f;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
         });
}

/// The host named after the scheme, without user info and port.
std::string_view hostOf(std::string_view afterScheme) {
  std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (authority.starts_with('[')) return authority.substr(1, authority.find(']') - 1);
  return authority.substr(0, authority.find(':'));
}

// The refused text may hold newlines or terminal escapes; the log must stay one line.
std::string printable(std::string_view url) {
  std::string shown(url);
  std::replace_if(
      shown.begin(), shown.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  return shown;
}

#if defined(__linux__) && !defined(__ANDROID__)
constexpr bool kDesktopOpener = true;
#else
constexpr bool kDesktopOpener = false;
#endif

/// Whether `program` is an executable file in a folder of $PATH, as the desktop opener is
/// looked for (SDL's own start of it does not report a missing one).
bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t colon = std::min(folders.find(':'), folders.size());
    std::string candidate(folders.substr(0, colon));
    candidate = (candidate.empty() ? "." : candidate) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    folders.remove_prefix(std::min(colon + 1, folders.size()));
  }
  return false;
}

/// Puts stdin and stdout on /dev/null while it lives, so a browser started meanwhile
/// inherits neither the terminal nor a timeline written to stdout.
class QuietStandardStreams {
 public:
  QuietStandardStreams() {
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
      saved_[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
      if (null >= 0 && saved_[fd] >= 0) ::dup2(null, fd);
    }
    if (null >= 0) ::close(null);
  }
  ~QuietStandardStreams() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
      if (saved_[fd] < 0) continue;
      ::dup2(saved_[fd], fd);
      ::close(saved_[fd]);
    }
  }
  QuietStandardStreams(const QuietStandardStreams&) = delete;
  QuietStandardStreams& operator=(const QuietStandardStreams&) = delete;

 private:
  int saved_[2] = {-1, -1};
};

}  // namespace

LinkOpener::LinkOpener(ErrorLog& log) : log_(log) {}

bool LinkOpener::open(std::string_view url) {
  if (!isOpenable(url)) {
    log_.error("refused to open link '" + printable(url) +
               "': only http and https links are opened");
    return false;
  }
  const std::string link(url);
  return opener_ ? opener_(link) : openOnDesktop(link);
}

void LinkOpener::setOpener(Opener opener) {
  opener_ = std::move(opener);
}

bool LinkOpener::isOpenable(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), isControlOrSpace)) return false;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (startsWithIgnoringCase(url, scheme)) return !hostOf(url.substr(scheme.size())).empty();
  }
  return false;
}

bool LinkOpener::openOnDesktop(const std::string& url) {
  if (kDesktopOpener && !onPath("xdg-open")) {
    log_.error("could not open link '" + url + "': xdg-open is not on the PATH");
    return false;
  }
  // SDL starts the opener from a child it waits for, which exits at once, so the browser
  // is never waited for and never left behind as a zombie. The URL is one argv element:
  // no shell ever sees it, and starting with "http" it cannot pass for an option either.
  int status = 0;
  {
    const QuietStandardStreams quiet;
    status = SDL_OpenURL(url.c_str());
  }
  if (status != 0) {
    log_.error("could not open link '" + url + "': " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
