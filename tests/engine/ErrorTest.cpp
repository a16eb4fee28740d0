/*
 * Checks how an Error prints and how a Result carries either a value or a list of errors. The two
 * meet in valueOrReport, which hands out the value or writes each error's text to a stream.
 */
#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/core/Result.h"

namespace engine {
namespace {

// Every reader's errors print through text(), so each shape the readers rely on is here.
TEST(ErrorTest, TextLeavesOutWhatIsNotKnown) {
  const struct {
    Error error;
    const char* text;
  } cases[] = {
      {{"scenes/Main.json", "/objects/0", 0, 0, "Canvas/Play", "no such field"},
       "scenes/Main.json: /objects/0 (Canvas/Play): no such field"},
      {{"walk.json", "/steps/2/speed", 0, 0, "", "too fast"},
       "walk.json: /steps/2/speed: too fast"},
      {{"moves.jsonl", "", 3, 0, "", "unknown action"}, "moves.jsonl:3: unknown action"},
      {{"build.json", "", 2, 7, "", "syntax error"}, "build.json: line 2, column 7: syntax error"},
      {{"", "", 2, 7, "", "syntax error"}, "line 2, column 7: syntax error"},
      {{"models/a.glb", "", 0, 0, "", "no such file"}, "models/a.glb: no such file"},
      {{"", "", 0, 0, "", "--frames: the value is empty"}, "--frames: the value is empty"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.error.text(), c.text);
}

TEST(ErrorTest, AResultHoldsItsValueOrEveryError) {
  Result<std::unique_ptr<int>> made = std::make_unique<int>(4);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made.errors().empty());
  // The first star opens the Result, the second the unique_ptr inside it.
  EXPECT_EQ(**made, 4);

  const Errors two = {{.file = "a.json", .message = "first"},
                      {.file = "a.json", .message = "second"}};
  Result<int> failed = two;
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.errors(), two);

  std::ostringstream out;
  // The prefix is repeated before every error. The Result is moved from here, so its errors are
  // compared beforehand.
  EXPECT_FALSE(valueOrReport(std::move(failed), out, "--input: "));
  EXPECT_EQ(out.str(), "--input: a.json: first\n--input: a.json: second\n");
  // Uses the same stream again, so the unchanged text below shows that a success writes nothing.
  EXPECT_EQ(*valueOrReport(Result<int>(7), out), 7);
  EXPECT_EQ(out.str(), "--input: a.json: first\n--input: a.json: second\n") << "nothing more";
}

}  // namespace
}  // namespace engine
