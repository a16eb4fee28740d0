#include "platform/engine/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

extern char** environ;

namespace engine {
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

}  // namespace

LinkOpener::LinkOpener(ErrorLog& log) : log_(log) {}

LinkOpener::~LinkOpener() {
  reapFinishedChildren();
}

bool LinkOpener::open(std::string_view url) {
  reapFinishedChildren();
  if (!isOpenable(url)) {
    log_.error("refused to open link '" + printable(url) +
               "': only http and https links are opened");
    return false;
  }
  const std::string link(url);
  return opener_ ? opener_(link) : startDesktopOpener(link);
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

bool LinkOpener::startDesktopOpener(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The URL is one argv element: no shell ever sees it. It starts with "http", so the
  // opener cannot mistake it for an option either.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    log_.error("could not start xdg-open to open link '" + url +
               "': " + std::generic_category().message(error));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void LinkOpener::reapFinishedChildren() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // Anything but "still running" (0) means the child is gone, reaped now or by others.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace engine
