/*
 * Tests which links may be opened and how they are handed over. Most of the rules are checked with
 * a callback in place of the desktop's opener; two tests instead point PATH at a private directory
 * and go through the real launch of xdg-open. Refusals and failures have to show both in the
 * return value and in the error log.
 */
#include "engine/services/LinkOpener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path makeTemporaryDirectory() {
  std::string pattern = (fs::temp_directory_path() / "cg-links-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// A file that cannot be opened reads as an empty string, so a missing result shows up as a failed
// comparison.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LinkOpenerTest : public ::testing::Test {
 protected:
  LinkOpenerTest() {
    log_.setEchoToStderr(false);
    // Some tests replace PATH for the whole process. The optional tells an unset variable from an
    // empty one, so the destructor can restore either state.
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
  }
  ~LinkOpenerTest() override {
    if (savedPath_) {
      ::setenv("PATH", savedPath_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
    fs::remove_all(root_);
  }

  fs::path root_ = makeTemporaryDirectory();
  ErrorLog log_;
  std::optional<std::string> savedPath_;
};

TEST_F(LinkOpenerTest, OnlyPlainWebLinksReachTheOpenerVerbatim) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/store?id=7#top", true},
      {"http://example.com", true},
      {"HTTPS://Example.com", true},
      {"https://user@[::1]:8080/", true},
      {"https://x.y/$(touch${IFS}/tmp/pwned);`id`'\"", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https:example.com", false},
      {"", false},
      {"http://", false},
      {"http:///path", false},
      {"https://user@:443/", false},
      {"https://x.y/$(touch /tmp/pwned)", false},
      {"https://a.b/ x", false},
      {" https://a.b", false},
      {"http://a\n", false},
      {"http://a\tb", false},
      {"http://a\x7f", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    LinkOpener opener(log_);
    std::vector<std::string> opened;
    // Takes the place of the desktop's opener, so no program is started and the exact string
    // passed on is recorded.
    opener.setOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // The log is shared by all cases; without this an earlier refusal would satisfy the check for
    // a later one.
    log_.clear();

    EXPECT_EQ(LinkOpener::isOpenable(c.url), c.allowed);
    EXPECT_EQ(opener.open(c.url), c.allowed);
    EXPECT_EQ(opened, c.allowed ? std::vector{c.url} : std::vector<std::string>{});
    EXPECT_EQ(log_.contains("refused to open link"), !c.allowed);
  }
}

TEST_F(LinkOpenerTest, RefusedLinkIsLoggedOnOneLineWithControlCharactersMasked) {
  LinkOpener opener(log_);

  // The newline and the escape character each become a "?", hence two of them. The rest of the
  // colour sequence, "[31m", is printable and stays.
  opener.open("http://a\n\x1b[31mfake");

  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines().front(),
            "refused to open link 'http://a??[31mfake': only http and https links are opened");
}

// The stand-in opener writes what it got, and where its stdin and stdout go, to a side file
// renamed into place, so the test never reads half a line; then it lingers, as a browser
// does, and last leaves a mark that it finished.
TEST_F(LinkOpenerTest, DesktopOpenerGetsTheLinkAsOneArgumentWithoutAShellOrWaitingForIt) {
  const fs::path seen = root_ / "seen";
  const fs::path pwned = root_ / "pwned";
  const fs::path finished = root_ / "finished";
  {
    // The inner block closes the stream, so the script is complete on disk before it is made
    // executable and run.
    std::ofstream script(root_ / "xdg-open");
    // The script calls its tools by absolute path because PATH will hold nothing but the test's
    // directory. $# and $1 show that the link came as a single argument, and the two readlink
    // calls show where file descriptors 0 and 1 lead.
    script << "#!/bin/sh\nexec 2>/dev/null\n"
           << "printf '%s:%s:%s:%s' \"$#\" \"$1\" \"$(/bin/readlink /proc/$$/fd/0)\" "
           << "\"$(/bin/readlink /proc/$$/fd/1)\" > '" << seen.string() << ".part' && /bin/mv '"
           << seen.string() << ".part' '" << seen.string() << "'\n"
           << "/bin/sleep 3; : > '" << finished.string() << "'\n";
  }
  fs::permissions(root_ / "xdg-open", fs::perms::owner_all);
  ::setenv("PATH", root_.c_str(), 1);
  // Contains both forms of command substitution, with ${IFS} instead of spaces, which would be
  // refused. If a shell expanded the link, the file "pwned" would appear.
  const std::string url =
      "https://x.y/$(touch${IFS}" + pwned.string() + ");`touch${IFS}" + pwned.string() + "`";
  LinkOpener opener(log_);

  ASSERT_TRUE(opener.open(url));
  // The script sleeps for 3 s before leaving this mark, so its absence right after open() shows
  // that open() did not wait for it to end.
  EXPECT_FALSE(fs::exists(finished));

  // open() returns before the script has written, so the test polls. After 5 s it gives up, and
  // the comparison below fails on an empty string.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fs::exists(seen) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(readFile(seen), "1:" + url + ":/dev/null:/dev/null");
  EXPECT_FALSE(fs::exists(pwned));
  EXPECT_EQ(log_.count(), 0u);
}

TEST_F(LinkOpenerTest, MissingDesktopOpenerIsLogged) {
  ::setenv("PATH", root_.c_str(), 1);
  // PATH now names a directory with no xdg-open in it, so the link passes the check but the launch
  // cannot succeed.
  LinkOpener opener(log_);

  EXPECT_FALSE(opener.open("https://example.com"));
  EXPECT_TRUE(
      log_.contains("could not open link 'https://example.com': xdg-open is not on the PATH"));
}

}  // namespace
}  // namespace engine
