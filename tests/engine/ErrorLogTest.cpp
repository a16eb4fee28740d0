/*
 * Exercises the error log through its outlets: lines kept in memory, a file on disk, listeners,
 * and stderr for trouble with the file itself. Where the file matters, a test calls setFile first
 * and then logs, because lines reach the file only from then on. The file is read back while the
 * log is still alive, so the tests also rely on a line being on disk by the time the logging call
 * returns.
 */
#include "engine/core/ErrorLog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/SavedFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ErrorLogTest : public ::testing::Test {
 protected:
  ErrorLogTest() {
    // mkdtemp replaces the X's in place and creates the directory, so the pattern must be a
    // writable string and not a path's temporary.
    std::string pattern = (fs::temp_directory_path() / "cg-errorlog-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    log_.setEchoToStderr(false);
  }
  // Runs before log_ is destroyed, so the directory goes while the log may still have its file
  // open; POSIX allows that.
  ~ErrorLogTest() override { fs::remove_all(root_); }

  fs::path root_;
  ErrorLog log_;
};

TEST_F(ErrorLogTest, KeepsOnlyTheLatestLinesButCountsAll) {
  // The <= logs one line more than the log keeps. With 1000 kept, #0 to #1000 are 1001 lines, and
  // just #0 falls out.
  for (std::size_t i = 0; i <= ErrorLog::kKeptLines; ++i)
    log_.error("#" + std::to_string(i) + ";");

  EXPECT_EQ(log_.lines().size(), ErrorLog::kKeptLines);
  EXPECT_EQ(log_.lines().front(), "#1;");
  EXPECT_EQ(log_.lines().back(), "#1000;");
  EXPECT_FALSE(log_.contains("#0;"));
  EXPECT_EQ(log_.count(), ErrorLog::kKeptLines + 1);

  log_.clear();
  EXPECT_TRUE(log_.lines().empty());
  // The count is a running total: neither dropping old lines nor clear() lowers it.
  EXPECT_EQ(log_.count(), ErrorLog::kKeptLines + 1);
}

TEST_F(ErrorLogTest, AppendsToAnExistingFileAndTellsListeners) {
  const fs::path file = root_ / "errors.log";
  // The temporary stream closes at the end of the statement, so the text is on disk before the log
  // opens the file.
  std::ofstream(file) << "earlier run\n";
  std::string heard;
  log_.addListener([&](std::string_view line) { heard.append(line).append("|"); });

  log_.setFile(file);
  log_.error("first");
  log_.error("second");

  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier run\nfirst\nsecond\n");
  EXPECT_EQ(heard, "first|second|");
}

// Trace lines share the file but are no errors: not counted, kept apart, never heard.
TEST_F(ErrorLogTest, DebugLinesGoToTheFileOnlyAndCountForNothing) {
  const fs::path file = root_ / "errors.log";
  std::string heard;
  log_.addListener([&](std::string_view line) { heard.append(line); });
  log_.setFile(file);
  log_.debug("enter");
  log_.error("fault");

  std::ifstream in(file);
  // The prefix exists in the file only; debugLines() holds the bare text.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "debug: enter\nfault\n");
  EXPECT_EQ(heard, "fault");
  EXPECT_EQ(log_.count(), 1u);
  EXPECT_FALSE(log_.contains("enter"));
  ASSERT_EQ(log_.debugLines().size(), 1u);
  EXPECT_EQ(log_.debugLines().front(), "enter");
}

TEST_F(ErrorLogTest, UnopenableFileIsReportedOnceAndLoggingGoesOn) {
  ::testing::internal::CaptureStderr();
  // The parent directory does not exist, so the file cannot be created. The report must reach
  // stderr even though the fixture switched the echo of errors off.
  log_.setFile(root_ / "missing" / "errors.log");
  log_.error("first");
  log_.error("second");
  const std::string stderrText = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(log_.lines().size(), 2u);
  const auto report = stderrText.find("cannot open the error log file");
  ASSERT_NE(report, std::string::npos) << stderrText;
  // The search resumes one character past the first report, so it can find only a second one.
  EXPECT_EQ(stderrText.find("cannot open", report + 1), std::string::npos) << stderrText;
}

TEST_F(ErrorLogTest, TheFileIsCappedAndRotatedKeepingTheNewestLines) {
  // Must equal the cap the log itself applies, or the size checks below lose their meaning.
  constexpr std::uintmax_t kCap = 256 * 1024;
  const fs::path file = root_ / "errors.log";
  const fs::path older = root_ / "errors.log.1";
  const std::string padding(190, '.');
  // An earlier run's log counts towards the cap.
  std::ofstream(file) << std::string(kCap - 100, '-') << '\n';
  log_.setFile(file);
  // The file starts 99 bytes short of the cap and the first line takes 194, so it already forces a
  // rotation. The 4000 lines make 786,890 bytes, about three caps, which pushes the dashes out of
  // the older file too.
  for (int i = 0; i < 4000; ++i)
    log_.error("#" + std::to_string(i) + " " + padding);

  ASSERT_TRUE(fs::exists(older));
  EXPECT_FALSE(fs::exists(root_ / "errors.log.2"));
  EXPECT_LE(fs::file_size(file), kCap);
  EXPECT_LE(fs::file_size(older), kCap);
  // Together the two files still hold at least one file's worth of the latest lines.
  EXPECT_GE(fs::file_size(file) + fs::file_size(older), kCap);
  const std::string newest = test::readFile(file);
  EXPECT_TRUE(newest.ends_with("#3999 " + padding + "\n"));
  const std::string previous = test::readFile(older);
  EXPECT_EQ(previous.find("----"), std::string::npos) << "the earliest lines go first";
  // Every line is whole: rotation happens between lines.
  EXPECT_TRUE(previous.starts_with("#")) << previous.substr(0, 40);
  EXPECT_TRUE(newest.starts_with("#")) << newest.substr(0, 40);
}

// A blocking open of a FIFO for writing waits until someone opens it for reading, so the log has
// to find out what the path is without such an open. The line still has to be kept in memory.
TEST_F(ErrorLogTest, AFifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
  const fs::path file = root_ / "errors.log";
  const test::FifoGuard fifo(file);
  ::testing::internal::CaptureStderr();
  log_.setFile(file);
  log_.error("first");
  const std::string stderrText = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(fifo.unblocked()) << "opening the log waited for a reader";
  EXPECT_NE(stderrText.find("is not a regular file"), std::string::npos) << stderrText;
  EXPECT_EQ(log_.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
