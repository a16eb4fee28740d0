/*
 * Writes small scene and prefab files as JSON, has the engine read them, and checks either the
 * exact error texts or the objects that result. A test that expects errors goes through
 * errorsOf(), which reads the scene without touching the engine; one that expects success goes
 * through load(), which puts the scene into the engine, and then looks objects up by path with
 * find(). The Wiring script is the usual subject: its registered fields and operations are what
 * the JSON sets and calls. It has to be registered through withWiring before the content is read,
 * or its type name is unknown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/core/EnumNames.h"
#include "engine/core/RecordType.h"
#include "engine/core/Script.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace engine {

// Scene data gives these values by name, through the table below.
enum class Mode { bridgeMode = 0, RoadMode = 1 };

// A specialisation has to be declared in a namespace that encloses the primary template, so this
// stands in `engine` and not in the unnamed namespace below.
template <>
struct EnumNames<Mode> {
  // Printed in errors as written here, as in "expected one of Modes bridgeMode, RoadMode".
  static constexpr std::string_view typeName = "Modes";
  static constexpr std::pair<std::string_view, Mode> values[] = {{"bridgeMode", Mode::bridgeMode},
                                                                 {"RoadMode", Mode::RoadMode}};
};

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Element type of a list field. It is no component, so it describes its fields through
// recordType() and is not added to the registry.
struct LevelRecord {
  Ref<SceneObject> Level;
  Ref<SceneObject> player;
  float timeInSeconds = 0;

  // The order of the fields is the order in which an error lists them, so a change here changes
  // the text expected for the misspelt 'Levl'.
  static const RecordType& recordType() {
    static const RecordType type = RecordType::define<LevelRecord>("LevelRecord")
                                       .field("Level", &LevelRecord::Level)
                                       .field("player", &LevelRecord::player)
                                       .field("timeInSeconds", &LevelRecord::timeInSeconds)
                                       .done();
    return type;
  }
};

/// A script with a field of every kind scene data can set.
class Wiring : public Script {
 public:
  ENGINE_COMPONENT_TYPE()

  void awake() override { targetAliveAtAwake = static_cast<bool>(target); }
  void Ping() { ++pings; }
  // The parameter type decides what a binding may pass: text is accepted, and an argument of
  // {"int": 1} is an error when the scene is read.
  void Open(const std::string& url) { opened = url; }

  // From here to `levels` the fields are registered below under their own names, and scene data
  // can set them.
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vector3 offset;
  Mode mode = Mode::bridgeMode;
  Ref<SceneObject> target;
  Ref<Slider> slider;
  std::vector<LevelRecord> levels;

  // These last three are not registered, so scene data cannot set them; they record what happened
  // for the tests to read.
  int pings = 0;
  std::string opened;
  // Copied from `target` in awake(), so it tells whether references were already resolved at that
  // moment.
  bool targetAliveAtAwake = false;
};

// Errors about unknown fields list the base's `enabled` first and then these in the order given.
// Adding, renaming or moving a field or operation changes texts that BrokenFilesPrintWhereAndWhat
// expects.
const ComponentType& Wiring::componentType() {
  static const ComponentType type = ComponentType::define<Wiring>("Wiring")
                                        .base(Script::componentType())
                                        .field("count", &Wiring::count)
                                        .field("speed", &Wiring::speed)
                                        .field("flag", &Wiring::flag)
                                        .field("label", &Wiring::label)
                                        .field("offset", &Wiring::offset)
                                        .field("mode", &Wiring::mode)
                                        .field("target", &Wiring::target)
                                        .field("slider", &Wiring::slider)
                                        .field("levels", &Wiring::levels)
                                        .operation("Ping", &Wiring::Ping)
                                        .operation("Open", &Wiring::Open)
                                        .done();
  return type;
}

// Passed to useContent so that "type": "Wiring" can be found. Button, Slider and AudioSource are
// known without being added here.
void withWiring(ComponentRegistry& registry) {
  registry.add(Wiring::componentType());
}

class SceneLoaderTest : public test::ContentTest {
 protected:
  // Scenes are addressed by their position in this list: Main.json is 0, the index used
  // throughout, and each test writes its text. The one audio clip is called 'engine', so a clip
  // called 'horn' is missing.
  SceneLoaderTest() {
    write("build.json", R"({"scenes": ["scenes/Main.json", "scenes/Other.json"],
                            "audioClips": {"engine": 2.5}})");
    write("scenes/Other.json", R"({"objects": [{"id": "o", "name": "Other"}]})");
  }

  /// Reads scenes/Main.json with `text` and returns the errors.
  std::vector<std::string> errorsOf(const std::string& text) {
    write("scenes/Main.json", text);
    useContent(withWiring);
    // Needs the content alone, so a broken scene leaves no objects behind and one test can read
    // many of them in turn.
    return texts(SceneLoader::read(*content_, 0).errors());
  }

  /// Loads scenes/Main.json with `text` into the engine; fails the test on errors.
  void load(const std::string& text) {
    write("scenes/Main.json", text);
    useContent(withWiring);
    const auto errors = engine::SceneManager::of(engine_).loadNow(0);
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on and
    // may then dereference a null result of find().
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  // Takes the names from the root down, joined by '/', as in "Level/Machine/Arm". Inactive objects
  // are found too. The first match wins where siblings share a name, and the result is null when
  // nothing matches. The engine owns the object, so look it up again after a reload.
  SceneObject* find(std::string_view path) {
    for (const auto& object : engine_.objects()) {
      if (object->path() == path) return object.get();
    }
    return nullptr;
  }
};

// Puts `components` inside the brackets of the list, so several are separated by commas and their
// positions give the number in /objects/0/components/N. `extra` follows the list inside the same
// object and must therefore begin with a comma.
std::string objectWith(const std::string& components, const std::string& extra = "") {
  return R"({"objects": [{"id": "a", "name": "A", "components": [)" + components + "]" + extra +
         "}]}";
}

TEST_F(SceneLoaderTest, BrokenFilesPrintWhereAndWhat) {
  struct Case {
    std::string scene;
    // The beginning of the first error. Text after it is not compared, so the case for type 'Nope'
    // can stop before the list of known types.
    std::string error;
  };
  // Inside the scene object these 70 lists go well past the limit of 64 levels. The brackets
  // balance, so depth is the sole fault in the text.
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  // Each case holds one mistake. The place is a line and column when the text is no JSON: in the
  // first case the stray '}' is the 15th character. Otherwise it is a JSON pointer followed by the
  // object's name, or by "scene" where no object is named. The count 3000000000 is above
  // 2147483647, the largest signed 32-bit value.
  const Case cases[] = {
      {R"({"objects": [ }})",
       "scenes/Main.json: line 1, column 15: syntax error while parsing "
       "value - unexpected '}'; expected '[', '{', or a literal"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/Main.json: /objects/0/components/0/type (A): unknown component type 'Nope'; "
       "known types: "},
      {objectWith(R"({"type": "Wiring", "cuont": 3})"),
       "scenes/Main.json: /objects/0/components/0/cuont (A): unknown field 'cuont' of Wiring; its "
       "fields are: enabled, count, speed, flag, label, offset, mode, target, slider, levels"},
      {objectWith(R"({"type": "Wiring", "count": "three"})"),
       "scenes/Main.json: /objects/0/components/0/count (A): expected a whole number, found a "
       "text"},
      {objectWith(R"({"type": "Wiring", "count": 3000000000})"),
       "scenes/Main.json: /objects/0/components/0/count (A): the number does not fit in 32 bits"},
      {objectWith(R"({"type": "Wiring", "offset": [1, 2]})"),
       "scenes/Main.json: /objects/0/components/0/offset (A): expected a list of 3 numbers, found "
       "a list"},
      {objectWith(R"({"type": "Wiring", "mode": "Air"})"),
       "scenes/Main.json: /objects/0/components/0/mode (A): expected one of Modes bridgeMode, "
       "RoadMode, found 'Air'"},
      {objectWith(R"({"type": "Wiring", "target": "@ghost"})"),
       "scenes/Main.json: /objects/0/components/0/target (A): no object has the id 'ghost' here "
       "(ids are per file; a prefab's ids are its own)"},
      {objectWith(R"({"type": "Wiring", "target": "a"})"),
       "scenes/Main.json: /objects/0/components/0/target (A): expected a reference such as "
       "\"@id\", \"@id/child\" or \"@id#Type\", found a text"},
      {objectWith(R"({"type": "Wiring", "target": "@a/Arm"})",
                  R"(, "children": [{"name": "Arm"}, {"name": "Arm"}])"),
       "scenes/Main.json: /objects/0/components/0/target (A): 'A' has 2 children called 'Arm'; "
       "the reference is ambiguous"},
      {objectWith(R"({"type": "Wiring", "slider": "@a"})"),
       "scenes/Main.json: /objects/0/components/0/slider (A): 'A' has no Slider component"},
      {objectWith(R"({"type": "Wiring", "levels": [{"Levl": "@a"}]})"),
       "scenes/Main.json: /objects/0/components/0/levels/0/Levl (A): unknown field 'Levl' of "
       "LevelRecord; its fields are: Level, player, timeInSeconds"},
      {objectWith(R"({"type": "Wiring"}, {"type": "Button", "onClick": [
                     {"target": "@a#Wiring", "operation": "Pnig"}]})"),
       "scenes/Main.json: /objects/0/components/1/onClick/0/operation (A): Wiring has no "
       "operation 'Pnig'; its operations are: Ping, Open"},
      {objectWith(R"({"type": "Wiring"}, {"type": "Button", "onClick": [
                     {"target": "@a#Wiring", "operation": "Open", "argument": {"int": 1}}]})"),
       "scenes/Main.json: /objects/0/components/1/onClick/0/operation (A): Wiring.Open takes "
       "text but the binding gives int"},
      {objectWith(R"({"type": "AudioSource", "clip": "horn"})"),
       "scenes/Main.json: /objects/0/components/0/clip (A): no audio clip is called 'horn'; clips "
       "are listed under \"audioClips\" in build.json"},
      {R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})",
       "scenes/Main.json: /objects/1/id (B): duplicate id 'a' (also used by 'A')"},
      {R"({"objects": [{"name": "A", "colour": "red"}]})",
       "scenes/Main.json: /objects/0/colour (A): unknown key 'colour' of an object; use id, name, "
       "tag, active, transform, components, children"},
      {R"({"objects": [{"prefab": "../secrets"}]})",
       "scenes/Main.json: /objects/0/prefab (scene): expected a prefab name of letters, digits, "
       "'-' and '_'"},
      {R"({"objects": [{"prefab": "missing"}]})",
       "prefabs/missing.json: cannot be read: No such file or directory"},
      {R"({"objects": [{"prefab": "loop"}]})",
       "prefabs/loop.json: /prefab (scene): prefab 'loop' contains itself: loop → loop"},
      {R"({"objects": )" + deep + "}", "scenes/Main.json: nesting deeper than 64 levels"},
  };
  // Written once, as it serves one case and is not changed. The prefab called 'missing' has to
  // stay unwritten.
  write("prefabs/loop.json", R"({"prefab": "loop"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const auto errors = errorsOf(c.scene);
    // Stops here when a scene is accepted by mistake, since front() of an empty vector is
    // undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), ::testing::StartsWith(c.error));
  }
}

// All three fields are wrong in their own way: a truth value for a whole number, a text for a
// number, and an unknown id. One error apiece shows that reading goes on after the first.
TEST_F(SceneLoaderTest, EveryErrorIsReportedAtOnce) {
  const auto errors = errorsOf(
      objectWith(R"({"type": "Wiring", "count": true, "speed": "fast", "target": "@nobody"})"));
  EXPECT_EQ(errors.size(), 3u);
}

// A binding needs a component to call, and "@a" names an object. The Button that holds the binding
// counts as well, so A has two components and the loader does not choose between them, although
// Wiring alone has a Ping.
TEST_F(SceneLoaderTest, ABindingToAnObjectOfSeveralComponentsMustNameTheType) {
  const auto errors = errorsOf(objectWith(
      R"({"type": "Wiring"}, {"type": "Button", "onClick": [{"target": "@a", "operation": "Ping"}]})"));
  EXPECT_THAT(errors, ElementsAre("scenes/Main.json: /objects/0/components/1/onClick/0/target (A): "
                                  "'A' has 2 components; the reference is ambiguous (name the "
                                  "type with \"@id#Type\")"));
}

// The limit of 8388608 bytes is 8 * 1024 * 1024, and the file is one byte longer. Spaces alone are
// no valid JSON, so parsing them would give a syntax error; the size error standing alone shows
// that the size is checked first.
TEST_F(SceneLoaderTest, OversizedFilesAreRefusedUnread) {
  const auto errors = errorsOf(std::string(JsonFile::kMaxBytes + 1, ' '));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "scenes/Main.json: the file is 8388609 bytes; content files may be at "
            "most 8388608");
}

TEST_F(SceneLoaderTest, FieldsAndReferencesResolveInAnyOrder) {
  // The wiring comes first and points at objects and components defined after it.
  load(R"({"objects": [
    {"id": "wiring", "name": "Wiring", "components": [{"type": "Wiring",
      "count": 3, "speed": 2.5, "flag": true, "label": "hi", "offset": [1, 2, 3],
      "mode": "RoadMode", "target": "@level/Machine/Arm", "slider": "@ui/Volume",
      "levels": [{"Level": "@level", "player": "@level/Machine", "timeInSeconds": 90}]}]},
    {"id": "level", "name": "Level", "active": false, "children": [
      {"name": "Machine", "tag": "Player", "transform": {"position": [0, 1, 0]},
       "children": [{"name": "Arm", "transform": {"rotation": [30, 0, 0]}}]}]},
    {"id": "ui", "name": "Ui", "children": [
      {"name": "Volume", "components": [{"type": "Slider", "value": 7, "maxValue": 22,
                                         "wholeNumbers": true}]}]}
  ]})");
  SceneObject* wiringObject = find("Wiring");
  ASSERT_NE(wiringObject, nullptr);
  auto& wiring = *wiringObject->getComponent<Wiring>();
  EXPECT_EQ(wiring.count, 3);
  EXPECT_FLOAT_EQ(wiring.speed, 2.5f);
  EXPECT_TRUE(wiring.flag);
  EXPECT_EQ(wiring.label, "hi");
  EXPECT_EQ(wiring.offset, Vector3(1, 2, 3));
  EXPECT_EQ(wiring.mode, Mode::RoadMode);
  // The reference starts at the object with id 'level' and goes down by child names, so Machine
  // and Arm need no ids of their own.
  EXPECT_EQ(wiring.target.get(), find("Level/Machine/Arm"));
  EXPECT_TRUE(wiring.targetAliveAtAwake);  // fields are set before anything wakes
  EXPECT_EQ(wiring.slider.get(), find("Ui/Volume")->getComponent<Slider>());
  // The JSON gives "value" before "maxValue", so the order of the keys in the file is not the
  // order in which they take effect.
  EXPECT_FLOAT_EQ(wiring.slider->value(), 7.0f);  // the range is set before the value
  ASSERT_EQ(wiring.levels.size(), 1u);
  // References inside a record of a list resolve with the same ids as those directly on the
  // component.
  EXPECT_EQ(wiring.levels[0].player.get(), find("Level/Machine"));
  EXPECT_FLOAT_EQ(wiring.levels[0].timeInSeconds, 90.0f);
  // Machine sets no "active" itself; it is inactive through its parent Level.
  EXPECT_FALSE(find("Level/Machine")->activeInHierarchy());
  EXPECT_EQ(find("Level/Machine")->tag(), "Player");
  EXPECT_NEAR(find("Level/Machine/Arm")->transform().localEulerAngles().x, 30.0f, 1e-3f);
  // The name is that of the file without folder and extension: scenes/Main.json gives "Main".
  EXPECT_EQ(engine::SceneManager::of(engine_).activeSceneName(), "Main");
}

TEST_F(SceneLoaderTest, UnsetReferencesReportTheirFieldName) {
  // An explicit null is no error at load. The reference stays empty but keeps the name of its
  // field for the message checked below.
  load(objectWith(R"({"type": "Wiring", "target": null})"));
  auto& wiring = *find("A")->getComponent<Wiring>();
  EXPECT_THROW(
      {
        try {
          (void)wiring.target->name();
        } catch (const MissingReference& e) {
          // The text is checked here and the exception thrown on, so that EXPECT_THROW still sees
          // it and checks its type.
          EXPECT_THAT(e.what(), HasSubstr("field 'target'"));
          throw;
        }
      },
      MissingReference);
}

// A single click runs both bindings of the list. The first has no "argument" and calls an
// operation without parameters; the second passes its text on unchanged.
TEST_F(SceneLoaderTest, BindingsCallOperationsWithTheirArguments) {
  load(objectWith(R"({"type": "Wiring"},
    {"type": "Button", "onClick": [{"target": "@a#Wiring", "operation": "Ping"},
      {"target": "@a#Wiring", "operation": "Open", "argument": {"text": "https://example.org"}}]})"));
  auto& wiring = *find("A")->getComponent<Wiring>();
  ASSERT_TRUE(find("A")->getComponent<Button>()->click());
  EXPECT_EQ(wiring.pings, 1);
  EXPECT_EQ(wiring.opened, "https://example.org");
}

TEST_F(SceneLoaderTest, PrefabInstancesKeepTheirOwnIdsAndTakeOverrides) {
  // "@arm" is an id of this file. With two instances in the scene it has to lead to two different
  // objects, one below each root.
  write("prefabs/machine.json", R"({"id": "root", "name": "Machine", "components": [
      {"type": "Wiring", "target": "@arm", "count": 1}],
    "children": [{"id": "arm", "name": "Arm", "children": [{"name": "Bucket", "tag": "Bucket"}]}]})");
  // Override keys are paths from the root of the instance: "" is the root itself and "Arm/Bucket"
  // a grandchild. "name" and "transform" next to "prefab" apply to the root, so the paths begin
  // with First and Second and not with Machine.
  load(R"({"objects": [
    {"id": "first", "prefab": "machine", "name": "First"},
    {"id": "second", "prefab": "machine", "name": "Second", "transform": {"position": [5, 0, 0]},
     "overrides": {
       "": {"components": {"Wiring": {"count": 2, "target": "@first/Arm/Bucket"}}},
       "Arm/Bucket": {"tag": "Claw", "active": false}}},
    {"id": "user", "name": "User", "components": [{"type": "Wiring", "target": "@second/Arm"}]}
  ]})");
  auto& first = *find("First")->getComponent<Wiring>();
  auto& second = *find("Second")->getComponent<Wiring>();
  EXPECT_EQ(first.target.get(), find("First/Arm"));  // the prefab's "@arm", per instance
  // The override on Second changes that instance alone; this one keeps the prefab's value.
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(second.count, 2);
  EXPECT_EQ(second.target.get(), find("First/Arm/Bucket"));  // overrides use the scene's ids
  EXPECT_EQ(find("Second/Arm/Bucket")->tag(), "Claw");
  EXPECT_FALSE(find("Second/Arm/Bucket")->activeSelf());
  // The prefab's tag remains here, so the override to "Claw" did not alter the shared prefab.
  EXPECT_EQ(find("First/Arm/Bucket")->tag(), "Bucket");
  EXPECT_EQ(find("Second")->transform().position(), Vector3(5, 0, 0));
  // A scene reference can go into an instance by child names, starting from the id the scene gave
  // it.
  EXPECT_EQ(find("User")->getComponent<Wiring>()->target.get(), find("Second/Arm"));
}

// An instance written inside a prefab (a machine in a level) is wired with the ids of the
// prefab that holds it, as the scene's instances are with the scene's.
TEST_F(SceneLoaderTest, AnInstanceInsideAPrefabUsesThatPrefabsIds) {
  // Its Wiring has no target of its own; the prefab that places the machine supplies one.
  write("prefabs/machine.json", R"({"name": "Machine", "components": [{"type": "Wiring"}],
    "children": [{"name": "Arm"}]})");
  // Two ways to wire an instance from outside: an override on its root, and a component on Seat, a
  // child added to those the prefab brings. Both write "@lever" and mean the Lever of this file.
  write("prefabs/level.json", R"({"name": "Level", "children": [
    {"id": "lever", "name": "Lever"},
    {"prefab": "machine", "overrides": {"": {"components": {"Wiring": {"target": "@lever"}}}},
     "children": [{"name": "Seat", "components": [{"type": "Wiring", "target": "@lever"}]}]}]})");
  // The scene has an id 'lever' too, so an id looked up in the wrong file would resolve without an
  // error and show up as SceneLever. Two instances of the level also show that neither is wired to
  // the other's lever.
  load(R"({"objects": [{"id": "lever", "name": "SceneLever"},
    {"prefab": "level", "name": "One"}, {"prefab": "level", "name": "Two"}]})");
  for (const char* level : {"One", "Two"}) {
    SCOPED_TRACE(level);
    SceneObject* lever = find(std::string(level) + "/Lever");
    SceneObject* machine = find(std::string(level) + "/Machine");
    // Guards the dereference of `machine` below, and keeps a null lever from matching an unset
    // target.
    ASSERT_TRUE(lever && machine);
    EXPECT_EQ(machine->getComponent<Wiring>()->target.get(), lever);
    EXPECT_EQ(find(std::string(level) + "/Machine/Seat")->getComponent<Wiring>()->target.get(),
              lever);
  }
}

// Loads parse a prefab once while its bytes stay the same, and again as soon as they change,
// even to bytes of the same length; a prefab that stops reading is an error again.
TEST_F(SceneLoaderTest, APrefabIsParsedAgainOnlyWhenItsFileChanged) {
  const std::string scene = R"({"objects": [{"prefab": "machine", "name": "M"}]})";
  // The counts used are single digits, so the file keeps its length and a check of size alone
  // would miss the change.
  const auto countIn = [&](int count) {
    write("prefabs/machine.json", R"({"name": "M", "components": [{"type": "Wiring", "count": )" +
                                      std::to_string(count) + "}]}");
  };
  countIn(1);
  load(scene);
  // Gives the parsed document as the content's source cache returns it, or null when reading
  // fails. The tests below compare pointers: the same one means the file was not parsed again.
  const auto document = [&] {
    auto read = content_->sources().read(contentDir() / "prefabs/machine.json", "machine");
    return read ? *read : nullptr;
  };
  const auto parsed = document();
  ASSERT_NE(parsed, nullptr);
  // The bytes are the same as in the read before, so the same document comes back.
  EXPECT_EQ(document(), parsed);
  for (int count : {2, 3}) {
    countIn(count);
    // load() would call useContent again, and the test is about one cache seeing the file change
    // between loads.
    const auto errors =
        engine::SceneManager::of(engine_).loadNow(0);  // the same content, so the same cache
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Looked up anew in each round, as the component found after an earlier load may be gone.
    EXPECT_EQ(find("M")->getComponent<Wiring>()->count, count);
  }
  EXPECT_NE(document(), parsed);
  // An unfinished object is no valid JSON. The good document parsed earlier must not hide that.
  write("prefabs/machine.json", "{");
  // The scene's text is passed in directly and is valid, so the error comes from the prefab and
  // carries the prefab's file name.
  EXPECT_THAT(texts(SceneLoader::readText(*content_, "scenes/Main.json", scene).errors()),
              Contains(HasSubstr("prefabs/machine.json: ")));
}

// Overrides change what the prefab has and add nothing: Arm has no child Shovel, and Arm exists
// but has no Slider.
TEST_F(SceneLoaderTest, OverridesOfMissingPartsAreErrors) {
  write("prefabs/machine.json", R"({"name": "Machine", "children": [{"name": "Arm"}]})");
  const auto errors = errorsOf(R"({"objects": [{"prefab": "machine", "overrides": {
      "Arm/Shovel": {"active": false},
      "Arm": {"components": {"Slider": {"value": 1}}}}}]})");
  // In a JSON pointer a '/' within a key is written "~1", so the key "Arm/Shovel" appears as
  // Arm~1Shovel, while the message after it shows the plain path. Both errors have to be there, in
  // either order.
  EXPECT_THAT(errors, UnorderedElementsAre(
                          "scenes/Main.json: /objects/0/overrides/Arm~1Shovel (Machine): the "
                          "prefab has no object at 'Arm/Shovel'",
                          "scenes/Main.json: /objects/0/overrides/Arm/components/Slider "
                          "(Machine/Arm): the object has no Slider component to override"));
}

}  // namespace
}  // namespace engine
