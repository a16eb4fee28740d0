/*
 * Exercises ErrorLog through the places a line can go: the lines kept in memory, a file, listeners
 * and stderr. Each test gets its own temporary directory and a log that does not echo. Files are
 * read back while the log is still alive, so lines must be written out as they are logged.
 */
#include "platform/engine/ErrorLog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class ErrorLogTest : public ::testing::Test {
 protected:
  ErrorLogTest() {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and pattern holds
    // the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "cg-errorlog-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    log_.setEchoToStderr(false);
  }
  ~ErrorLogTest() override { fs::remove_all(root_); }

  fs::path root_;
  ErrorLog log_;
};

TEST_F(ErrorLogTest, KeepsOnlyTheLatestLinesButCountsAll) {
  // The loop runs one past the limit of 1000, which pushes out exactly the oldest line, #0;. The #
  // and ; keep the search exact: a bare 0 would also be found in #10;.
  for (std::size_t i = 0; i <= ErrorLog::kKeptLines; ++i)
    log_.error("#" + std::to_string(i) + ";");

  EXPECT_EQ(log_.lines().size(), ErrorLog::kKeptLines);
  EXPECT_EQ(log_.lines().front(), "#1;");
  EXPECT_EQ(log_.lines().back(), "#1000;");
  EXPECT_FALSE(log_.contains("#0;"));
  EXPECT_EQ(log_.count(), ErrorLog::kKeptLines + 1);

  // Clearing drops the kept lines, but the count is a running total and stays at 1001.
  log_.clear();
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(log_.count(), ErrorLog::kKeptLines + 1);
}

TEST_F(ErrorLogTest, AppendsToAnExistingFileAndTellsListeners) {
  const fs::path file = root_ / "errors.log";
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
  // The file gets the line with a debug: prefix, while debugLines() keeps the bare text.
  log_.debug("enter");
  log_.error("fault");

  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "debug: enter\nfault\n");
  EXPECT_EQ(heard, "fault");
  EXPECT_EQ(log_.count(), 1u);
  EXPECT_FALSE(log_.contains("enter"));
  ASSERT_EQ(log_.debugLines().size(), 1u);
  EXPECT_EQ(log_.debugLines().front(), "enter");
}

TEST_F(ErrorLogTest, UnopenableFileIsReportedOnceAndLoggingGoesOn) {
  ::testing::internal::CaptureStderr();
  // The parent directory does not exist, so the file cannot be opened. Capturing starts before
  // this call so that the report is caught whether it comes now or with the first error.
  log_.setFile(root_ / "missing" / "errors.log");
  log_.error("first");
  log_.error("second");
  const std::string stderrText = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(log_.lines().size(), 2u);
  const auto report = stderrText.find("cannot open the error log file");
  ASSERT_NE(report, std::string::npos) << stderrText;
  // Searches on from just after the first report; a second match would mean that the failure is
  // repeated per line.
  EXPECT_EQ(stderrText.find("cannot open", report + 1), std::string::npos) << stderrText;
}

}  // namespace
}  // namespace engine
