/*
 * Exercises a store of integer preferences on real files, each fixture test in a temporary
 * directory of its own. The tests write, damage or block the JSON file, open a Preferences on it,
 * and then compare three things: the values in memory, the bytes on disk and the number of logged
 * errors. Reopening the store is how they tell what was truly saved from what is merely
 * remembered. The last test checks how the default directory is chosen from the environment.
 */
#include "engine/services/DataDirectory.h"
#include "engine/services/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/SavedFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// mkdtemp replaces the X's in place, so it needs a writable buffer, and after success `pattern`
// holds the real path.
fs::path makeTemporaryDirectory() {
  std::string pattern = (fs::temp_directory_path() / "cg-preferences-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

using test::readFile;
using test::writeFile;

/// Sets or unsets an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before set() runs, because the pointer from getenv may not survive a
    // change to the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  // If the variable was unset before, old_ is empty and this unsets it again.
  ~ScopedEnvironment() { set(old_); }

 private:
  // An empty optional unsets the variable, while an empty string sets it to nothing; the tests
  // treat these as separate cases.
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

class PreferencesTest : public ::testing::Test {
 protected:
  // These tests provoke errors on purpose and read them from the log, so echoing them would just
  // clutter the output.
  PreferencesTest() { log_.setEchoToStderr(false); }
  ~PreferencesTest() override { fs::remove_all(root_); }

  // Must stay declared before directory_ and file_, whose initialisers build on it in declaration
  // order.
  fs::path root_ = makeTemporaryDirectory();
  // Not created yet: the first write must create it and its parents.
  fs::path directory_ = root_ / "share" / "construction-game";
  fs::path file_ = directory_ / "preferences.json";
  ErrorLog log_;
};

TEST_F(PreferencesTest, MissingFileReadsEmptyWithoutComplaintOrFiles) {
  const Preferences preferences(directory_, log_);

  EXPECT_EQ(preferences.getInt("level"), 0);
  EXPECT_FALSE(preferences.hasKey("level"));
  EXPECT_EQ(log_.count(), 0u);
  EXPECT_FALSE(fs::exists(directory_));
}

TEST_F(PreferencesTest, WrittenValuesAreReadBackFromDisk) {
  {
    // The inner scope ends this store before the next one opens. "level" is stored twice, and the
    // later 4 must win.
    Preferences preferences(directory_, log_);
    preferences.setInt("level", 3);
    preferences.setInt("lowest", INT_MIN);
    preferences.setInt("highest", INT_MAX);
    preferences.setInt("level", 4);
  }
  const Preferences reopened(directory_, log_);

  EXPECT_EQ(reopened.getInt("level"), 4);
  EXPECT_EQ(reopened.getInt("lowest"), INT_MIN);
  EXPECT_EQ(reopened.getInt("highest"), INT_MAX);
  EXPECT_TRUE(reopened.hasKey("level"));
  EXPECT_EQ(log_.count(), 0u);
}

TEST_F(PreferencesTest, CorruptFileIsReportedOnceReadsEmptyAndIsKeptAsideOnFirstWrite) {
  struct Case {
    const char* name;
    std::string contents;
    std::string expectedProblem;
  };
  const Case cases[] = {
      {"bad JSON", "{bad", "not valid JSON at line 1, column 2"},
      {"bad JSON on a later line", "{\n  \"level\": x\n}", "not valid JSON at line 2, column 12"},
      {"empty file", "", "not valid JSON at line 1, column 1"},
      {"not an object", "[1, 2]", "holds an array, not a JSON object"},
      {"string value", R"({"level": 2, "volume": "loud"})",
       R"("volume" is a string, not an integer)"},
      {"fractional value", R"({"volume": 0.5})", R"("volume" is a number with a fraction)"},
      {"above 32 bits", R"({"coins": 2147483648})",
       R"("coins" is 2147483648, outside the 32-bit integer range)"},
      {"below 32 bits", R"({"coins": -2147483649})",
       R"("coins" is -2147483649, outside the 32-bit integer range)"},
      // The library throws its own kind of error for these; it used to end the game.
      {"beyond double range", R"({"control": 1e400})",
       "holds a number too large to read (number overflow parsing '1e400')"},
      {"beyond double range, negative", R"({"level": 2, "control": -1E999})",
       "holds a number too large to read (number overflow parsing '-1E999')"},
      {"not UTF-8", "{\"lev\xffl\": 1}", "not valid JSON at line 1, column 6"},
      {"NUL bytes from a lost write", std::string(64, '\0'), "not valid JSON at line 1, column 1"},
      {"over the size cap", R"({"level": 2})" + std::string(1 << 20, ' '),
       "is 1048588 bytes, more than a saved file may hold (1048576)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the preferences.json.corrupt left by the previous case, so each case proves its
    // own.
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    writeFile(file_, c.contents);
    log_.clear();

    Preferences preferences(directory_, log_);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_THAT(log_.lines().front(), StartsWith(file_.string() + ": " + c.expectedProblem));
    EXPECT_THAT(log_.lines().front(), HasSubstr("kept as preferences.json.corrupt"));
    // One bad value discards the whole file: "level" reads as missing even in the cases where it
    // was a valid 2.
    EXPECT_FALSE(preferences.hasKey("level"));
    EXPECT_EQ(readFile(file_), c.contents) << "touched before any write";

    // The first write moves the bad file aside. The second must neither log again nor replace that
    // copy with the good file just written.
    preferences.setInt("level", 7);
    preferences.setInt("sound", 1);
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(readFile(directory_ / "preferences.json.corrupt"), c.contents);
    // Compared as parsed JSON, so the file's spacing and key order do not matter.
    EXPECT_EQ(nlohmann::json::parse(readFile(file_)), nlohmann::json({{"level", 7}, {"sound", 1}}));
  }
}

TEST_F(PreferencesTest, AFifoInPlaceOfTheFileIsReportedWithoutWaitingAndKeptAside) {
  fs::create_directories(directory_);
  // Opening a FIFO for reading normally blocks until a writer appears, so a load that opened it
  // like a regular file would hang.
  const test::FifoGuard fifo(file_);

  Preferences preferences(directory_, log_);
  EXPECT_FALSE(fifo.unblocked()) << "the read waited for a writer";
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_THAT(log_.lines().front(), StartsWith(file_.string() + ": is not a regular file"));

  preferences.setInt("level", 2);
  // The type is checked instead of the contents, since reading the FIFO would block. It also shows
  // that the FIFO itself was moved, not copied.
  EXPECT_EQ(fs::symlink_status(directory_ / "preferences.json.corrupt").type(),
            fs::file_type::fifo);
  EXPECT_EQ(nlohmann::json::parse(readFile(file_)), nlohmann::json({{"level", 2}}));
}

TEST_F(PreferencesTest, CrashDuringWriteLeavesTheOldOrTheNewFileNeverAMix) {
  struct Case {
    Preferences::WriteStage crashAfter;
    int valueOnReopen;
  };
  // Before the rename the old file is still in place, so 1 is read back; after it the new one is,
  // so 2 is.
  const Case cases[] = {
      // The temporary file left behind holds 2: reading it at load would be a fault.
      {Preferences::WriteStage::TemporaryWritten, 1},
      {Preferences::WriteStage::Renamed, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.crashAfter));
    fs::remove_all(directory_);
    {
      Preferences preferences(directory_, log_);
      preferences.setInt("level", 1);
      // Returning false stops the save right after the chosen stage, as a crash would. The hook is
      // set after the first save, so the 1 is fully on disk.
      preferences.setFaultHookForTesting(
          [&](Preferences::WriteStage stage) { return stage != c.crashAfter; });
      preferences.setInt("level", 2);
      // The value in memory changes even though the save was cut short.
      EXPECT_EQ(preferences.getInt("level"), 2);
    }
    Preferences reopened(directory_, log_);
    EXPECT_EQ(reopened.getInt("level"), c.valueOnReopen);
    EXPECT_EQ(log_.count(), 0u);

    // A save must still work with the remains of the interrupted one in the directory.
    reopened.setInt("level", 3);
    EXPECT_EQ(Preferences(directory_, log_).getInt("level"), 3);
  }
}

TEST_F(PreferencesTest, FailedWriteIsLoggedEachTimeAndValueStaysInMemory) {
  // A regular file where a parent directory should be: fails even for root.
  writeFile(root_ / "share", "not a directory");
  Preferences preferences(directory_, log_);

  // The count of 1 also shows that opening the store logged nothing, although its directory could
  // not exist.
  preferences.setInt("level", 4);
  EXPECT_EQ(log_.count(), 1u);
  EXPECT_TRUE(log_.contains("could not save preferences to " + file_.string()));
  EXPECT_TRUE(log_.contains("Not a directory"));
  EXPECT_EQ(preferences.getInt("level"), 4);

  // The same value again is not skipped: it never reached the disk.
  preferences.setInt("level", 4);
  EXPECT_EQ(log_.count(), 2u);
}

TEST_F(PreferencesTest, StoringAnUnchangedValueDoesNotRewrite) {
  Preferences preferences(directory_, log_);
  preferences.setInt("level", 4);
  int stages = 0;
  // The hook serves as a counter here; returning true lets each save run to its end.
  preferences.setFaultHookForTesting([&](Preferences::WriteStage) {
    ++stages;
    return true;
  });

  preferences.setInt("level", 4);
  EXPECT_EQ(stages, 0);
  preferences.setInt("level", 5);
  // A full save passes two stages, TemporaryWritten and Renamed, so 2 means exactly one save.
  EXPECT_EQ(stages, 2);
}

TEST(PreferencesDefaultDirectoryTest, FollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    std::optional<std::string> dataHome;
    fs::path expected;
  };
  // Unset, empty and relative values all fall back to .local/share under HOME.
  const Case cases[] = {
      {"/xdg/data", "/xdg/data/construction-game"},
      {std::nullopt, "/home/player/.local/share/construction-game"},
      {"", "/home/player/.local/share/construction-game"},
      {"relative/data", "/home/player/.local/share/construction-game"},
  };
  // HOME is fixed so that the expected paths do not depend on who runs the test.
  const ScopedEnvironment home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome.value_or("(unset)"));
    // Scoped to one pass of the loop, so the variable is restored before the next case sets it.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(DataDirectory::defaultPath(), c.expected);
  }
}

}  // namespace
}  // namespace engine
