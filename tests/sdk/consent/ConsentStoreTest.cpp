/*
 * Checks how ConsentStore treats a file it cannot use: read() gives no answer and a problem text
 * but leaves the file alone, and the next write() or erase() moves it to a .corrupt name beside
 * the original. A fresh store on the same path then confirms what is really on disk.
 */
#include "sdk/consent/ConsentStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/SavedFiles.h"

namespace consentsdk {
namespace {

namespace fs = std::filesystem;
using engine::test::readFile;
using engine::test::writeFile;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class ConsentStoreTest : public ::testing::Test {
 protected:
  // Declared first because both paths below are built from it.
  engine::test::TemporaryDirectory root_{"cg-consent-store"};
  fs::path file_ = root_.path() / "consent.json";
  fs::path aside_ = root_.path() / "consent.json.corrupt";
};

TEST_F(ConsentStoreTest, AnUnusableAnswerIsNoAnswerAndIsKeptAsideOnTheNextWrite) {
  struct Case {
    const char* name;
    std::string contents;
    std::string problem;
  };
  // The number 1e400 is well-formed JSON but beyond the largest double, about 1.8e308. The last
  // row is valid JSON followed by blanks, so size alone rules it out: 21 bytes of text plus
  // 1048576 blanks make 1048597.
  const Case cases[] = {
      {"unknown answer", R"({"answer": "maybe"})", "is not a stored consent answer"},
      {"not an object", R"(["consent"])", "is not a stored consent answer"},
      {"truncated", R"({"answer": "cons)", "is not a stored consent answer"},
      {"empty", "", "is not a stored consent answer"},
      {"NUL bytes", std::string(16, '\0'), "is not a stored consent answer"},
      {"beyond double range", R"({"answer": "consent", "at": 1e400})",
       "is not a stored consent answer"},
      {"over the size cap", R"({"answer": "consent"})" + std::string(1 << 20, ' '),
       "is 1048597 bytes, more than a saved file may hold (1048576)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy set aside by the row before must not pass for this one's.
    fs::remove(aside_);
    writeFile(file_, c.contents);
    ConsentStore store(file_);

    const ConsentStore::Found found = store.read();
    EXPECT_FALSE(found.answer);
    EXPECT_THAT(found.problem, StartsWith(file_.string() + ": " + c.problem));
    EXPECT_THAT(found.problem, HasSubstr("kept as consent.json.corrupt"));
    EXPECT_EQ(readFile(file_), c.contents) << "touched before any write";

    // An empty string means success; the old contents must have been moved aside before the new
    // answer took their place.
    EXPECT_EQ(store.write(ConsentAnswer::Refuse), "");
    EXPECT_EQ(readFile(aside_), c.contents);
    EXPECT_EQ(ConsentStore(file_).read().answer, ConsentAnswer::Refuse);
  }
}

TEST_F(ConsentStoreTest, AFifoInPlaceOfTheAnswerIsReportedWithoutWaiting) {
  // Opening a FIFO for reading normally blocks until something opens it for writing, so the store
  // has to notice the file type first. The guard tells whether the read got stuck.
  const engine::test::FifoGuard fifo(file_);
  ConsentStore store(file_);

  const ConsentStore::Found found = store.read();
  EXPECT_FALSE(fifo.unblocked()) << "the read waited for a writer";
  EXPECT_FALSE(found.answer);
  EXPECT_THAT(found.problem, StartsWith(file_.string() + ": is not a regular file"));

  EXPECT_EQ(store.write(ConsentAnswer::Consent), "");
  // Looks at the type without opening the entry, since reading it could block. Finding a FIFO here
  // shows it was moved as it is, not copied.
  EXPECT_EQ(fs::symlink_status(aside_).type(), fs::file_type::fifo);
  EXPECT_EQ(ConsentStore(file_).read().answer, ConsentAnswer::Consent);
}

TEST_F(ConsentStoreTest, ForgettingAnUnusableAnswerKeepsItAside) {
  writeFile(file_, "{bad");
  ConsentStore store(file_);
  ASSERT_FALSE(store.read().problem.empty());

  // Erasing clears the original path, yet the unusable bytes survive under the other name.
  EXPECT_EQ(store.erase(), "");
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(readFile(aside_), "{bad");
}

}  // namespace
}  // namespace consentsdk
