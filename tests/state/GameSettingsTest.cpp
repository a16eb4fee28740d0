/*
 * Tests how GameSettings loads settings.json at a start of the game, applies it to sound and
 * sticks, and saves changes. restart() plays the role of a new start, as each call builds a new
 * engine on the same directory. A file with any fault is dropped as a whole in favour of the
 * defaults, with one log line, and is moved aside only when a change is saved. The last test
 * follows a key capture through a refusal to a saved binding.
 */
#include "state/GameSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/joystick/JoystickKit.h"
#include "support/SavedFiles.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::test::readFile;
using engine::test::writeFile;

class GameSettingsTest : public ::testing::Test {
 protected:
  /// A fresh engine on the test's data directory, as a new start of the game.
  engine::Engine& restart() {
    // The old engine goes before the new one reads the directory. Any reference taken from it,
    // such as the one GameSettings::of returns, is dead after this call.
    engine_.reset();
    engine_.emplace(engine::test::quietOptions(data_.path()));
    return *engine_;
  }
  fs::path file() const { return data_.path() / "settings.json"; }

  // Declared before the engine so that it is destroyed after it, and the directory still exists
  // while the engine shuts down.
  engine::test::TemporaryDirectory data_{"cg-settings"};
  std::optional<engine::Engine> engine_;
};

Settings everythingChanged() {
  Settings s;
  // These values need to differ from the defaults, or a field lost in saving would go unnoticed
  // when read back.
  s.volume = 0.35f;
  s.leftSensitivity = 1.5f;
  s.rightSensitivity = 0.75f;
  s.invertVertical = true;
  s.stickPattern = StickPattern::BoomRight;
  s.textSize = 150;
  s.palette = PaletteChoice::ColourBlindSafe;
  // A swap: either change alone would clash, both together do not.
  EXPECT_EQ(s.keys.bindAll([] {
    std::array<std::string, KeyBindings::kActionCount> keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
      keys[i] = KeyBindings::actions()[i].defaultKey;
    std::swap(keys[KeyBindings::Gas], keys[KeyBindings::Brake]);
    keys[KeyBindings::Pause] = "F5";
    return keys;
  }()),
            "");
  return s;
}

TEST_F(GameSettingsTest, WhatIsChangedIsReadBackByTheNextStartAndTakesEffectThere) {
  const Settings changed = everythingChanged();
  // Saves without a separate call; the temporary file used on the way must be gone afterwards.
  GameSettings::of(restart()).change(changed);
  EXPECT_FALSE(fs::exists(data_.path() / "settings.json.tmp"));

  engine::Engine& next = restart();
  EXPECT_EQ(GameSettings::of(next).values(), changed);
  EXPECT_FLOAT_EQ(engine::AudioSystem::of(next).masterVolume(), 0.35f);
  // Each stick has its own sensitivity, left for BaseController and right for HingeController,
  // while the one invert setting reaches both.
  EXPECT_EQ(engine::JoystickKit::of(next).response("BaseController"),
            (engine::StickResponse{1.5f, true}));
  EXPECT_EQ(engine::JoystickKit::of(next).response("HingeController"),
            (engine::StickResponse{0.75f, true}));
  EXPECT_EQ(next.errorLog().count(), 0u);
}

TEST_F(GameSettingsTest, NoFileReadsAsTheDefaultsAndNothingIsWrittenUntilAChange) {
  auto& settings = GameSettings::of(restart());
  EXPECT_EQ(settings.values(), Settings());
  EXPECT_FALSE(fs::exists(file()));
  // Values equal to the current ones count as no change, so even an explicit call creates no file.
  settings.change(Settings());
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(GameSettingsTest, AFieldLeftOutKeepsItsDefault) {
  // Leaving out fields is not a fault, neither at the top level nor inside keys, as long as the
  // version is there.
  writeFile(file(), R"({"version": 1, "textSize": 125, "keys": {"pause": "F1"}})");
  const Settings& read = GameSettings::of(restart()).values();
  EXPECT_EQ(read.textSize, 125);
  EXPECT_EQ(read.keys.key(KeyBindings::Pause), "F1");
  EXPECT_EQ(read.keys.key(KeyBindings::Gas), "W");
  EXPECT_EQ(read.volume, 1.0f);
}

// A file written before the work view had a key names every other action: its keys stay
// as the player set them, and the work view takes C, or the first free letter when the
// player's keys hold C.
TEST_F(GameSettingsTest, AFileFromBeforeTheWorkViewKeyKeepsThePlayersKeys) {
  struct Case {
    const char* keys;
    const char* workView;
  };
  // In the second row the player holds C and B, so the search for a letter goes on to E, which
  // means A and D are taken by default keys. In the third row the file names the key itself and no
  // search is needed.
  for (const Case& c : {Case{R"({"gas": "T"})", "C"}, Case{R"({"gas": "C", "pause": "B"})", "E"},
                        Case{R"({"workView": "F2"})", "F2"}}) {
    SCOPED_TRACE(c.keys);
    writeFile(file(), std::string(R"({"version": 1, "keys": )") + c.keys + "}");
    const KeyBindings& read = GameSettings::of(restart()).values().keys;
    EXPECT_EQ(read.key(KeyBindings::WorkView), c.workView);
    // Held in a variable because items() refers to the object it walks and does not keep it alive.
    const auto given = nlohmann::json::parse(c.keys);
    for (const auto& [id, key] : given.items())
      EXPECT_EQ(read.key(id), key.get<std::string>()) << id;
  }
}

TEST_F(GameSettingsTest, ABadOrOldFileReadsAsTheDefaultsWithOneLineAndIsKeptAside) {
  struct Case {
    std::string text;
    std::string says;
  };
  // Several rows carry a usable field next to the fault, such as a volume of 0.5 with version 0,
  // to show that nothing is kept from a bad file. In the size row the filler alone reaches the
  // limit and the text around it goes over. The nesting row has 60000 brackets, still under 64
  // KiB, so its depth is what gets it refused.
  const std::vector<Case> cases{
      {R"({"version": 1, "volume": 0.5)", "is not valid JSON"},
      {"[1, 2]", "is not a JSON object"},
      {R"({"volume": 0.5})", "is not a version 1 settings file"},
      {R"({"version": 0, "volume": 0.5})", "is not a version 1 settings file"},
      {R"({"version": 1, "volume": 1.5})", "\"volume\" is 1.5, outside 0.0..1.0"},
      {R"({"version": 1, "leftSensitivity": 0.1})", "\"leftSensitivity\" is 0.1, outside 0.5..2.0"},
      {R"({"version": 1, "rightSensitivity": "fast"})", "\"rightSensitivity\" is not a number"},
      {R"({"version": 1, "invertVertical": 1})", "\"invertVertical\" is not true or false"},
      {R"({"version": 1, "boomStick": "middle"})", "\"boomStick\" is \"middle\", not one of"},
      {R"({"version": 1, "textSize": 110})", "\"textSize\" is 110, not 100, 125 or 150"},
      {R"({"version": 1, "palette": "sepia"})", "\"palette\" is \"sepia\", not one of"},
      {R"({"version": 1, "colour": "red"})", "has \"colour\", which is not a setting"},
      {R"({"version": 1, "keys": {"jump": "J"}})", "names \"jump\", which is not an action"},
      {R"({"version": 1, "keys": {"gas": 87}})", "gives \"gas\" a key that is not a text"},
      {R"({"version": 1, "keys": {"brake": "W"}})", "W already works Brake"},
      {R"({"version": 1, "keys": {"pause": "Escape"}})", "Esc always pauses"},
      {R"({"version": 1, "keys": {"gas": "Hyper"}})", "That key cannot be used"},
      {"{\"version\": 1, \"x\": \"" + std::string(GameSettings::kMaxBytes, 'x') + "\"}",
       "is over 64 KiB"},
      {R"({"version": 1, "textSize": )" + std::string(30000, '[') + std::string(30000, ']') + "}",
       "holds nesting deeper than 64 levels at /textSize/0/0/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Cleared so that a copy from the row before cannot satisfy the check below.
    fs::remove(data_.path() / "settings.json.corrupt");
    writeFile(file(), c.text);
    engine::Engine& engine = restart();
    auto& settings = GameSettings::of(engine);
    EXPECT_EQ(settings.values(), Settings());
    // Stops here on any other count, since the next line needs a first entry to refer to.
    ASSERT_EQ(engine.errorLog().count(), 1u);
    const std::string& line = engine.errorLog().lines().front();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the path.
    EXPECT_EQ(line.rfind(file().string() + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_NE(line.find("the settings start from the defaults"), std::string::npos) << line;
    // Left as it was until the first change, which keeps it aside rather than lose it.
    EXPECT_EQ(readFile(file()), c.text);
    Settings louder;
    // Has to differ from the default of 1.0, because an unchanged set would not be written and the
    // bad file would stay in place.
    louder.volume = 0.5f;
    settings.change(louder);
    EXPECT_EQ(readFile(data_.path() / "settings.json.corrupt"), c.text);
    // Moving the file aside and saving add no further line to the log.
    EXPECT_EQ(engine.errorLog().count(), 1u);
  }
}

TEST_F(GameSettingsTest, AKeyCaptureRefusesAClashAndWaitsThenBindsAndSaves) {
  auto& settings = GameSettings::of(restart());
  settings.startKeyCapture(KeyBindings::LeftStickUp);
  EXPECT_EQ(settings.keyMessage(), "Press a key for Left stick up (Esc cancels)");

  // A key held by another action is refused, but the capture stays open for another try and
  // nothing is saved.
  EXPECT_FALSE(settings.pressKey("I"));
  EXPECT_TRUE(settings.keyRefused());
  EXPECT_EQ(settings.keyMessage(),
            "I already works Right stick up; change that first or pick another key for Left "
            "stick up");
  EXPECT_EQ(settings.keyCapture(), KeyBindings::LeftStickUp);
  EXPECT_FALSE(fs::exists(file()));

  // A free key ends the capture, clears the refusal and is written to disk at once.
  EXPECT_TRUE(settings.pressKey("T"));
  EXPECT_FALSE(settings.keyCapture());
  EXPECT_FALSE(settings.keyRefused());
  EXPECT_EQ(settings.keyMessage(), "Left stick up is now T");
  Settings read;
  // Parsing the file text directly checks what was saved without a new start; an empty string
  // means it was accepted.
  ASSERT_EQ(Settings::parse(readFile(file()), read), "");
  EXPECT_EQ(read.keys.key(KeyBindings::LeftStickUp), "T");

  // Without a capture a key is nobody's.
  EXPECT_FALSE(settings.pressKey("Y"));
  EXPECT_EQ(settings.values().keys.key(KeyBindings::LeftStickUp), "T");
}

}  // namespace
}  // namespace game
