/*
 * Tests reading glTF binaries into named parts, and the way build lists and scenes refer to them.
 * Shipped models are checked for their shape and placement, while small models built in memory
 * show the axis conversion and the error messages. The helpers nest: triangleBytes makes the
 * vertex data, triangleModel describes it in JSON, and glb packs both into one file. The last
 * tests write such files into a content directory and load them through the content and scene
 * loaders.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "ContentFixture.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/ModelFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

const std::filesystem::path kExcavator =
    std::filesystem::path(CG_SHIPPED_CONTENT_DIR) / "models/excavator.glb";

/// A glTF binary of `json` and the little-endian bytes `bin`.
std::string glb(const std::string& json, const std::string& bin) {
  std::string j = json, b = bin;
  // The format wants each chunk to end on a multiple of four bytes: JSON is filled up with spaces,
  // binary data with zeros.
  while (j.size() % 4)
    j += ' ';
  while (b.size() % 4)
    b += '\0';
  std::string out;
  // Copies the number as it lies in memory, which gives the little-endian order of the format only
  // on a little-endian machine.
  const auto u32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  u32(0x46546C67);
  u32(2);
  // The total length counts the 12-byte file header and an 8-byte header before each of the two
  // chunks, and it uses the padded sizes.
  u32(static_cast<std::uint32_t>(12 + 8 + j.size() + 8 + b.size()));
  u32(static_cast<std::uint32_t>(j.size()));
  u32(0x4E4F534A);
  out += j;
  u32(static_cast<std::uint32_t>(b.size()));
  u32(0x004E4942);
  out += b;
  return out;
}

/// One triangle: three positions and normals (float), then three 16-bit indices.
std::string triangleBytes(std::uint16_t lastIndex) {
  // The first nine floats are the positions (1,0,0), (0,1,0) and (0,0,1); the other nine are three
  // normals along Z. Each half takes 36 bytes, which is where the views at offsets 36 and 72 come
  // from.
  const float floats[18] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  const std::uint16_t indices[3] = {0, 1, lastIndex};
  std::string bin(reinterpret_cast<const char*>(floats), sizeof floats);
  // 72 bytes of floats and 6 of indices make 78; glb pads them to the 80 bytes that the JSON
  // declares for the buffer.
  bin.append(reinterpret_cast<const char*>(indices), sizeof indices);
  return bin;
}

/// A model of nodes each drawing the one triangle; `positionLength` is the byte length of
/// the positions' view.
std::string triangleModel(const std::string& nodes, int positionLength = 36,
                          std::uint16_t lastIndex = 2) {
  // A positionLength of 24 leaves room for two of the three 12-byte positions that the accessor
  // still claims, and a lastIndex of 3 points past the three vertices. Both give a well-formed
  // file with bad contents.
  const std::string json = R"({"asset": {"version": "2.0"}, "nodes": [)" + nodes + R"(],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "indices": 2}]}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
       "min": [0, 0, 0], "max": [1, 1, 1]},
      {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}],
    "bufferViews": [
      {"buffer": 0, "byteOffset": 0, "byteLength": )" +
                           std::to_string(positionLength) + R"(},
      {"buffer": 0, "byteOffset": 36, "byteLength": 36},
      {"buffer": 0, "byteOffset": 72, "byteLength": 6}],
    "buffers": [{"byteLength": 80}]})";
  return glb(json, triangleBytes(lastIndex));
}

class ModelFileTest : public test::ContentTest {
 protected:
  // Writes the bytes to a file, reads it as a model and returns the first error. A file that reads
  // well gives the word "read", so a missing error shows up as a plain text mismatch.
  std::string readError(const std::string& bytes) {
    const auto path = dataDir_ / "model.glb";
    std::ofstream(path, std::ios::binary) << bytes;
    auto read = ModelFile::read(path);
    return read ? "read" : read.errors().front().text();
  }
};

TEST_F(ModelFileTest, TheExcavatorHasItsJointsPartsInTheGameAxes) {
  auto read = ModelFile::read(kExcavator);
  ASSERT_TRUE(read) << read.errors().front().text();
  const ModelFile& model = *read;
  std::vector<std::string> names;
  for (const ModelNode& node : model.nodes())
    names.push_back(node.name);
  EXPECT_THAT(names, UnorderedElementsAre("Undercarriage", "House", "Boom", "Stick", "Bucket"));
  // The boom reaches forward from its foot pin to the stick's pin 4 m along Z.
  const ModelGeometry boom = model.geometry("Boom");
  ASSERT_FALSE(boom.indices.empty());
  // Finds the corner furthest forward. It lies a little beyond the stick's pin at 4 m, hence 4.2
  // with some tolerance.
  float reach = 0;
  for (const auto& c : boom.corners)
    reach = std::max(reach, c.position[2]);
  EXPECT_NEAR(reach, 4.2f, 0.05f);
  const auto boomNode = std::find_if(model.nodes().begin(), model.nodes().end(),
                                     [](const ModelNode& n) { return n.name == "Boom"; });
  // The bounds stored with the node have to agree with the corners the geometry hands out.
  EXPECT_NEAR(boomNode->max.z, reach, 1e-4f);
  // The cab, the only glass, sits on the machine's left: a model read unmirrored puts it on
  // the right.
  const ModelGeometry house = model.geometry("House");
  int glass = 0;
  for (const auto& c : house.corners) {
    // Picks out the glass by colour: its blue is clearly stronger than its red.
    if (c.colour[2] > c.colour[0] + 0.15f) {
      ++glass;
      EXPECT_LT(c.position[0], 0);
    }
  }
  // Without any glass the loop above would have checked nothing and passed.
  EXPECT_GT(glass, 0);
  for (const std::uint32_t i : house.indices)
    ASSERT_LT(i, house.corners.size());
  // Asking for a part that does not exist gives empty geometry, not an error.
  EXPECT_TRUE(model.geometry("Nothing").corners.empty());
}

TEST(SceneryModelTest, PropsStandWhereTheirRenderersPutThemAndStayLight) {
  // Standing props rest on their origin (the ground under the object); stretched ones fill
  // the unit box their renderer's size scales to the piece; a felled tree lies from its foot
  // at the origin towards -Y. A prop regenerated off its origin floats or sinks in every level.
  struct Case {
    const char* file;
    const char* part;
    float bottom;
    float top;  // NaN: any height
  };
  // NaN marks an end of the range that is not checked. It is unequal even to itself, so the code
  // below has to test for it with isnan.
  constexpr float any = std::numeric_limits<float>::quiet_NaN();
  // Lowest and highest Y of each part, in the file's units. The cone runs from 0 to 0.75, for
  // example, while a bank fills -0.5 to 0.5 and the heap has only its top fixed.
  const Case cases[] = {
      {"trees", "Broadleaf", 0, any},          {"trees", "Pine", 0, any},
      {"trees", "FallenBroadleaf", any, 0},    {"roadside", "Cone", 0, 0.75f},
      {"roadside", "Barrier", 0, any},         {"buildings", "House", 0, any},
      {"buildings", "Cottage", 0, any},        {"buildings", "SiteOffice", -1.5f, 1.7f},
      {"earthworks", "Heap", any, 0.5f},       {"earthworks", "Bank", -0.5f, 0.5f},
      {"earthworks", "BankX", -0.5f, 0.5f},    {"bridgeParts", "Pier", -0.5f, 0.5f},
      {"bridgeParts", "Deck", -0.5f, 0.5f},    {"bridgeParts", "DeckX", -0.5f, 0.5f},
      {"bridgeParts", "Railing", -0.5f, 0.5f}, {"bridgeParts", "RailingX", -0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + "/" + c.part);
    auto read = ModelFile::read(std::filesystem::path(CG_SHIPPED_CONTENT_DIR) / "models" /
                                (std::string(c.file) + ".glb"));
    ASSERT_TRUE(read) << read.errors().front().text();
    const auto node = std::find_if(read->nodes().begin(), read->nodes().end(),
                                   [&](const ModelNode& n) { return n.name == c.part; });
    // Has to be an ASSERT, because the node is dereferenced just below. It ends the whole test, so
    // the remaining props go unchecked.
    ASSERT_NE(node, read->nodes().end());
    if (!std::isnan(c.bottom)) {
      EXPECT_NEAR(node->min.y, c.bottom, 1e-3f);
    }
    if (!std::isnan(c.top)) {
      EXPECT_NEAR(node->max.y, c.top, 1e-3f);
    }
    // Dozens of them stand in a level: a few hundred triangles each.
    EXPECT_LE(read->geometry(c.part).indices.size() / 3, 600u);
  }
}

TEST_F(ModelFileTest, ATriangleIsMirroredIntoTheGameInItsOwnOrder) {
  // The lambda is called on the spot: it writes the file, closes it and passes its path to read().
  auto read = ModelFile::read([&] {
    const auto path = dataDir_ / "t.glb";
    std::ofstream(path, std::ios::binary) << triangleModel(R"({"name": "Part", "mesh": 0})");
    return path;
  }());
  ASSERT_TRUE(read) << read.errors().front().text();
  const ModelGeometry g = read->geometry("Part");
  ASSERT_EQ(g.corners.size(), 3u);
  // The file has this corner at X = 1. Reading negates X and leaves Y and Z alone, so the normal
  // along Z is unchanged.
  EXPECT_EQ(g.corners[0].position[0], -1);
  EXPECT_EQ(g.corners[0].normal[2], 1);
  // The mirror alone turns the file's right-handed winding into the game's.
  EXPECT_THAT(g.indices, ElementsAre(0, 1, 2));
  EXPECT_EQ(g.corners[0].colour[0], 1);  // no material: white
  const ModelNode& part = read->nodes().front();
  // The mirrored corners are (-1,0,0), (0,1,0) and (0,0,1), so the file's X range of 0 to 1
  // becomes -1 to 0.
  EXPECT_EQ(part.min, (Vector3{-1, 0, 0}));
  EXPECT_EQ(part.max, (Vector3{0, 1, 1}));
}

TEST_F(ModelFileTest, BrokenFilesSayWhatIsWrong) {
  std::string shipped;
  {
    std::ifstream in(kExcavator, std::ios::binary);
    shipped.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string part = R"({"name": "Part", "mesh": 0})";
  // The cases go from files that cannot be parsed at all to ones that parse but contradict
  // themselves. Errors about a single node name it, and the expected text may be just a part of
  // the message.
  const struct {
    std::string bytes;
    const char* error;
  } cases[] = {
      {shipped.substr(0, shipped.size() / 2), "not a readable glTF binary"},
      {"not a model at all", "not a readable glTF binary"},
      {triangleModel(part, 36, 3), "node 'Part': an index is past the last vertex"},
      {triangleModel(part, 24), "node 'Part': POSITION reaches past the end of its buffer"},
      {triangleModel(R"({"name": "", "mesh": 0})"), "no named node carries a mesh"},
      {triangleModel(part + "," + part), "two nodes are called 'Part'"},
  };
  for (const auto& c : cases)
    EXPECT_THAT(readError(c.bytes), HasSubstr(c.error)) << c.error;
  // A file that is not there is an ordinary failed result as well, not an exception.
  EXPECT_FALSE(ModelFile::read(dataDir_ / "absent.glb"));
}

TEST_F(ModelFileTest, ScenesNameModelPartsThatBuildJsonLists) {
  write("models/part.glb", triangleModel(R"({"name": "Part", "mesh": 0})"));
  // The build list holds bare names: "part" stands for models/part.glb. Scenes then write
  // "part/Part", the model followed by the node's name.
  write("build.json", R"({"scenes": ["scenes/Main.json"], "models": ["part"]})");
  write("scenes/Main.json", R"({"objects": [{"id": "a", "name": "A", "components": [
    {"type": "MeshRenderer", "model": "part/Part"},
    {"type": "MeshRenderer", "model": "part/Wheel"},
    {"type": "MeshRenderer", "model": "wagon/Part"}]}]})");
  useContent();
  // Both wrong references are reported from one read, and the correct first component adds none.
  // The index in the path, components/1, points to the entry at fault.
  const auto errors = texts(SceneLoader::read(*content_, 0).errors());
  EXPECT_THAT(errors, ElementsAre(HasSubstr("/objects/0/components/1/model (A): no model part "
                                            "is called 'part/Wheel'"),
                                  HasSubstr("'wagon/Part'")));
  write("scenes/Main.json", R"({"objects": [{"id": "a", "name": "A", "components": [
    {"type": "MeshRenderer", "model": "part/Part"}]}]})");
  // The content is not loaded again after the scene file was rewritten, so loadNow has to read the
  // scene from disk.
  EXPECT_TRUE(engine::SceneManager::of(engine_).loadNow(0).empty());
  const auto* renderer = engine_.objects().front()->getComponent<MeshRenderer>();
  // Both pointers are dereferenced below, so the test has to stop here if either is null.
  ASSERT_TRUE(renderer && renderer->model());
  EXPECT_EQ(renderer->model()->name, "Part");
  EXPECT_EQ(renderer->model()->model->path, contentDir() / "models/part.glb");
}

TEST_F(ModelFileTest, AMissingOrBrokenModelIsAContentErrorNamingTheFile) {
  // Three different failures in one list: a file that is missing, one that is no glTF binary, and
  // a name that is a path. A single load has to report all three in the order of the list, and the
  // missing file's message also says where it was listed.
  write("build.json", R"({"scenes": ["scenes/Main.json"], "models": ["gone", "bad", "x/y"]})");
  write("models/bad.glb", "glTF but not really");
  auto loaded = Content::load(contentDir(), registry({}));
  ASSERT_FALSE(loaded);
  EXPECT_THAT(texts(loaded.errors()),
              ElementsAre("models/gone.glb: no such file (listed at build.json: /models/0)",
                          HasSubstr("models/bad.glb: not a readable glTF binary"),
                          HasSubstr("build.json: /models/2 (build list): expected a plain "
                                    "model name")));
}

}  // namespace
}  // namespace engine
