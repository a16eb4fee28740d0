#include "engine/services/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "support/SavedFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

/// The real file system, with every call that changes what is on disk, or makes it durable,
/// written down by the name of the file it touches (relative to `root`). `failFsyncOf` makes
/// fsync of that file fail as a full or broken disk would.
class RecordingFileSystem : public FileSystem {
 public:
  explicit RecordingFileSystem(fs::path root) : root_(std::move(root)) {}

  int open(const fs::path& path, int flags, mode_t mode) override {
    const int fd = FileSystem::open(path, flags, mode);
    if (fd >= 0) names_[fd] = name(path);
    return fd;
  }
  ssize_t write(int fd, const void* data, std::size_t size) override {
    calls.push_back("write " + names_[fd]);
    return FileSystem::write(fd, data, size);
  }
  int fsync(int fd) override {
    calls.push_back("fsync " + names_[fd]);
    if (names_[fd] == failFsyncOf) {
      errno = EIO;
      return -1;
    }
    return FileSystem::fsync(fd);
  }
  int close(int fd) override {
    names_.erase(fd);
    return FileSystem::close(fd);
  }
  int rename(const fs::path& from, const fs::path& to) override {
    calls.push_back("rename " + name(from) + " " + name(to));
    return FileSystem::rename(from, to);
  }
  int unlink(const fs::path& path) override {
    calls.push_back("unlink " + name(path));
    return FileSystem::unlink(path);
  }
  int mkdir(const fs::path& path, mode_t mode) override {
    calls.push_back("mkdir " + name(path));
    return FileSystem::mkdir(path, mode);
  }

  std::vector<std::string> calls;
  std::string failFsyncOf;

 private:
  std::string name(const fs::path& path) const {
    const auto relative = path.lexically_relative(root_).string();
    return relative == "." ? "(root)" : relative;
  }

  fs::path root_;
  std::map<int, std::string> names_;
};

class SaveFileTest : public ::testing::Test {
 protected:
  test::TemporaryDirectory root_{"cg-save-file"};
  RecordingFileSystem files_{root_.path()};
};

// After a power loss the file holds the old text or the new: the new text is on disk before
// the rename makes it the file, and the rename is on disk before the write counts as done.
TEST_F(SaveFileTest, AWriteSyncsTheNewTextThenRenamesItThenSyncsTheDirectory) {
  fs::create_directories(root_.path() / "data");
  SaveFile file(root_.path() / "data" / "preferences.json", files_);

  EXPECT_EQ(file.write(R"({"level": 1})"), "");
  EXPECT_THAT(files_.calls,
              ElementsAre("unlink data/preferences.json.tmp", "write data/preferences.json.tmp",
                          "fsync data/preferences.json.tmp",
                          "rename data/preferences.json.tmp data/preferences.json", "fsync data"));
  EXPECT_EQ(test::readFile(root_.path() / "data" / "preferences.json"), R"({"level": 1})");
}

TEST_F(SaveFileTest, TheFirstWriteMakesTheDirectoriesDurableToo) {
  SaveFile file(root_.path() / "share" / "game" / "consent.json", files_);

  EXPECT_EQ(file.write("{}"), "");
  EXPECT_THAT(files_.calls,
              ElementsAre("mkdir share", "fsync (root)", "mkdir share/game", "fsync share",
                          "unlink share/game/consent.json.tmp", "write share/game/consent.json.tmp",
                          "fsync share/game/consent.json.tmp",
                          "rename share/game/consent.json.tmp share/game/consent.json",
                          "fsync share/game"));
}

TEST_F(SaveFileTest, AFailedSyncOfTheNewTextLeavesTheOldFileInPlace) {
  const fs::path path = root_.path() / "preferences.json";
  test::writeFile(path, "old");
  SaveFile file(path, files_);
  files_.failFsyncOf = "preferences.json.tmp";

  EXPECT_EQ(file.write("new"), "writing " + path.string() + ".tmp failed (Input/output error)");
  EXPECT_THAT(files_.calls,
              ElementsAre("unlink preferences.json.tmp", "write preferences.json.tmp",
                          "fsync preferences.json.tmp", "unlink preferences.json.tmp"));
  EXPECT_EQ(test::readFile(path), "old");
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(SaveFileTest, WithSavingOffNothingIsWrittenOrRemoved) {
  const fs::path path = root_.path() / "preferences.json";
  test::writeFile(path, "theirs");
  SaveFile file(path, files_, false);

  EXPECT_EQ(file.read().text, "theirs");
  EXPECT_EQ(file.write("mine"), "");
  EXPECT_EQ(file.remove(), "");
  EXPECT_TRUE(files_.calls.empty());
  EXPECT_EQ(test::readFile(path), "theirs");
}

}  // namespace
}  // namespace engine
