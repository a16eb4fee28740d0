/*
 * Reads a glTF binary with tinygltf, checks the meshes its named nodes use, and hands out their
 * triangles on request. Both halves share decode(): read() calls it with no output, so it only
 * checks, and geometry() calls it again with an output to copy corners and indices. Elements
 * stands between decode() and the raw bytes, so bounds and element types are settled before a
 * value is fetched. The parsed model stays in memory for the life of the ModelFile, because
 * vertices are copied out of it only when geometry() asks.
 */
#include "engine/scene/ModelFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <tiny_gltf.h>

namespace engine {

namespace {

constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT;

/// An accessor's elements, checked to lie inside their buffer.
class Elements {
 public:
  /// Checks accessor `index` holds `components` values of `componentType` (any index type
  /// when that is 0) and reports what is wrong, naming it as `what`.
  static Result<Elements> of(const tinygltf::Model& model, int index, int components,
                             int componentType, std::string_view what) {
    // The checks run from the accessor to its view to its buffer, since each index must be in
    // range before the next structure can be looked up.
    const std::string name(what);
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
      return Error::unplaced(name + " refers to no accessor");
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    const bool indexType = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                           a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                           a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    // With componentType 0 any of the three unsigned integer types passes, and index() later picks
    // the width from the type stored here.
    const bool typeOk = componentType ? a.componentType == componentType : indexType;
    if (!typeOk ||
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
      return Error::unplaced(name + " has the wrong element type");
    // A sparse accessor keeps replacement values apart from its main array, and floats() and
    // index() read the main array alone.
    if (a.sparse.isSparse) return Error::unplaced(name + " is sparse, which models may not use");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size()))
      return Error::unplaced(name + " refers to no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
      return Error::unplaced(name + " refers to no buffer");
    const auto& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const auto size = static_cast<std::size_t>(
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType)) *
        components);
    // A byteStride of 0 means the elements are packed, so the step is the element's own size: 12
    // bytes for three floats.
    const std::size_t stride = view.byteStride ? view.byteStride : size;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a whole stride. Four positions of 12 bytes at
    // stride 32 end at start + 32 * 3 + 12, or start + 108. An empty accessor ends where it
    // starts, which also keeps count - 1 from wrapping.
    const std::size_t end = a.count ? start + stride * (a.count - 1) + size : start;
    if (view.byteOffset + view.byteLength > data.size() || end > view.byteOffset + view.byteLength)
      return Error::unplaced(name + " reaches past the end of its buffer");
    return Elements(data.data() + start, stride, a.count, a.componentType);
  }

  std::size_t count() const { return count_; }
  // Copies the first `n` floats of element `i`. The caller keeps `i` below count() and `n` within
  // the component count given to of(), as nothing is checked here. Copying bytes avoids relying on
  // the alignment of the file's data.
  void floats(std::size_t i, float* out, int n) const {
    std::memcpy(out, base_ + i * stride_, sizeof(float) * static_cast<std::size_t>(n));
  }
  // Widens index `i` to 32 bits from one, two or four bytes. The last case needs no test, because
  // of() lets only the three unsigned types through when asked for an index type.
  std::uint32_t index(std::size_t i) const {
    const unsigned char* p = base_ + i * stride_;
    if (type_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return *p;
    if (type_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      std::uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }

 private:
  Elements(const unsigned char* base, std::size_t stride, std::size_t count, int type)
      : base_(base), stride_(stride), count_(count), type_(type) {}
  // Points into the model's buffer without owning it, so an Elements must not outlive the model or
  // a change to that buffer's data.
  const unsigned char* base_;
  std::size_t stride_;
  std::size_t count_;
  int type_;
};

/// The primitive's attribute `name`, or -1.
int attribute(const tinygltf::Primitive& p, const char* name) {
  // The -1 for a missing attribute can go straight to Elements::of(), which reports it as
  // referring to no accessor.
  const auto found = p.attributes.find(name);
  return found == p.attributes.end() ? -1 : found->second;
}

/// Widens `node`'s box by the recorded extent of `p`'s positions, mirrored as decode()
/// mirrors them.
std::string widen(const tinygltf::Model& model, const tinygltf::Primitive& p, ModelNode& node,
                  bool first) {
  // The accessor is looked up unchecked, so decode() must have accepted `p` first; read() calls
  // this only after it has.
  const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(attribute(p, "POSITION"))];
  if (a.minValues.size() != 3 || a.maxValues.size() != 3) return "POSITION has no min and max";
  // Mirroring X swaps its ends as well as their signs: a recorded range of -1 to 3 becomes -3 to
  // 1, so the low end comes from the maximum. Y and Z pass through unchanged.
  const Vector3 lo{static_cast<float>(-a.maxValues[0]), static_cast<float>(a.minValues[1]),
                   static_cast<float>(a.minValues[2])};
  const Vector3 hi{static_cast<float>(-a.minValues[0]), static_cast<float>(a.maxValues[1]),
                   static_cast<float>(a.maxValues[2])};
  // The first primitive replaces the box instead of joining it; otherwise the zeroes it starts
  // with would pull the origin into every part's bounds.
  node.min = first ? lo
                   : Vector3{std::min(node.min.x, lo.x), std::min(node.min.y, lo.y),
                             std::min(node.min.z, lo.z)};
  node.max = first ? hi
                   : Vector3{std::max(node.max.x, hi.x), std::max(node.max.y, hi.y),
                             std::max(node.max.z, hi.z)};
  return {};
}

/// Checks one triangle list and, when `out` is given, appends it to `out` in the game's
/// axes: glTF's right-handed space mirrored in X. The mirror is all the winding needs: a
/// front face, counter-clockwise in the file, is then counter-clockwise in the eye's
/// right-handed axes too, as the scene's primitive shapes are.
std::string decode(const tinygltf::Model& model, const tinygltf::Primitive& p, ModelGeometry* out) {
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return "a primitive is not triangles";
  const auto position = Elements::of(model, attribute(p, "POSITION"), 3, kFloat, "POSITION");
  if (!position) return position.errors().front().message;
  const auto normal = Elements::of(model, attribute(p, "NORMAL"), 3, kFloat, "NORMAL");
  if (!normal) return normal.errors().front().message;
  // Indices are required: a primitive without them has -1 here and is refused.
  const auto indices = Elements::of(model, p.indices, 1, 0, "the indices");
  if (!indices) return indices.errors().front().message;
  const Elements& pos = *position;
  const Elements& nor = *normal;
  const Elements& ind = *indices;
  if (nor.count() != pos.count()) return "NORMAL and POSITION differ in length";
  if (ind.count() % 3) return "the indices are not whole triangles";
  const int uvIndex = attribute(p, "TEXCOORD_0");
  // Texture coordinates are optional, but once present they must match the positions one for one,
  // since a corner takes all its attributes from the same element number.
  std::optional<Elements> uv;
  if (uvIndex >= 0) {
    auto read = Elements::of(model, uvIndex, 2, kFloat, "TEXCOORD_0");
    if (!read) return read.errors().front().message;
    if (read->count() != pos.count()) return "TEXCOORD_0 differs in length";
    uv = *read;
  }
  // Checked against this primitive's own vertices, before `base` is added; a stray index would
  // otherwise land in another primitive's corners or past the end.
  for (std::size_t i = 0; i < ind.count(); ++i) {
    if (ind.index(i) >= pos.count()) return "an index is past the last vertex";
  }
  // Only the upper bound is tested, because a negative material means none: such a primitive is
  // white here and opaque in isGlass().
  if (p.material >= static_cast<int>(model.materials.size()))
    return "a primitive refers to no material";
  // A check-only call ends here, before anything is copied.
  if (!out) return {};

  // White is also glTF's default base colour. Only the first three factors are taken, so alpha
  // does not reach the corners.
  float colour[3] = {1, 1, 1};
  if (p.material >= 0) {
    const auto& factor =
        model.materials[static_cast<std::size_t>(p.material)].pbrMetallicRoughness.baseColorFactor;
    for (int c = 0; c < 3 && c < static_cast<int>(factor.size()); ++c)
      colour[c] = static_cast<float>(factor[static_cast<std::size_t>(c)]);
  }
  // A primitive's indices count from its own first vertex, so they are shifted by the corners
  // already in `out`: after a primitive of 24 corners, index 5 becomes 29.
  const auto base = static_cast<std::uint32_t>(out->corners.size());
  for (std::size_t i = 0; i < pos.count(); ++i) {
    // Starts zeroed, which leaves the texture coordinates at 0, 0 when the primitive has none.
    ModelGeometry::Corner c{};
    pos.floats(i, c.position, 3);
    nor.floats(i, c.normal, 3);
    if (uv) uv->floats(i, c.uv, 2);
    // Positions and normals are mirrored together, or lighting would disagree with the shape;
    // widen() has to mirror the bounds the same way.
    c.position[0] = -c.position[0];
    c.normal[0] = -c.normal[0];
    std::memcpy(c.colour, colour, sizeof colour);
    out->corners.push_back(c);
  }
  for (std::size_t i = 0; i + 2 < ind.count(); i += 3) {
    out->indices.insert(out->indices.end(),
                        {base + ind.index(i), base + ind.index(i + 1), base + ind.index(i + 2)});
  }
  return {};
}

/// Whether `p` is see-through: drawn after everything opaque.
bool isGlass(const tinygltf::Model& model, const tinygltf::Primitive& p) {
  if (p.material < 0) return false;
  const tinygltf::Material& m = model.materials[static_cast<std::size_t>(p.material)];
  return m.name == "Glass" || m.alphaMode == "BLEND";
}

/// Skips images: models carry none yet, and headless runs must not decode any.
bool noImages(tinygltf::Image*, const int, std::string*, std::string*, int, int,
              const unsigned char*, int, void*) {
  // Returning true reports the image as handled; false would make tinygltf fail the whole load.
  return true;
}

}  // namespace

// The constructor, moves and destructor are defined here because the header only declares
// tinygltf::Model, and unique_ptr needs the full type to delete it.
ModelFile::ModelFile() : model_(std::make_unique<tinygltf::Model>()) {}
ModelFile::ModelFile(ModelFile&&) noexcept = default;
ModelFile& ModelFile::operator=(ModelFile&&) noexcept = default;
ModelFile::~ModelFile() = default;

Result<ModelFile> ModelFile::read(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code form reports trouble by returning false instead of throwing, and a directory is
  // turned away here too.
  if (!std::filesystem::is_regular_file(path, ec)) return Error::unplaced("no such file");
  ModelFile file;
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(noImages, nullptr);
  std::string error, warning;
  if (!loader.LoadBinaryFromFile(file.model_.get(), &error, &warning, path.string()))
    return Error::unplaced("not a readable glTF binary: " +
                           (error.empty() ? std::string("unknown error") : error));
  const tinygltf::Model& model = *file.model_;
  for (const tinygltf::Node& node : model.nodes) {
    // Nodes without a mesh or a name are passed over, not treated as errors.
    if (node.mesh < 0 || node.name.empty()) continue;
    if (node.mesh >= static_cast<int>(model.meshes.size()))
      return Error::unplaced("node '" + node.name + "' refers to no mesh");
    // Names must be unique because geometry() looks a part up by name and stops at the first
    // match.
    for (const ModelNode& seen : file.nodes_) {
      if (seen.name == node.name)
        return Error::unplaced("two nodes are called '" + node.name + "'");
    }
    ModelNode part{nullptr, node.name, {}, {}};
    bool first = true;
    for (const tinygltf::Primitive& p :
         model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      std::string e = decode(model, p, nullptr);
      // `first` is true for one call only: exchange() hands over the old value and clears it. It
      // also serves below, where a value still true means the mesh had no primitives.
      if (e.empty()) e = widen(model, p, part, std::exchange(first, false));
      if (!e.empty()) return Error::unplaced("node '" + node.name + "': " + e);
    }
    if (first) return Error::unplaced("node '" + node.name + "' has an empty mesh");
    file.nodes_.push_back(std::move(part));
  }
  if (file.nodes_.empty()) return Error::unplaced("no named node carries a mesh");
  return file;
}

ModelGeometry ModelFile::geometry(std::string_view name) const {
  ModelGeometry out;
  for (const tinygltf::Node& node : model_->nodes) {
    if (node.mesh < 0 || node.name != name) continue;
    const auto& primitives = model_->meshes[static_cast<std::size_t>(node.mesh)].primitives;
    // Two passes over the same primitives put the opaque triangles first. With 36 opaque indices
    // and 12 of glass, glassFrom is 36 and the total 48; with no glass it equals the total.
    for (const bool glass : {false, true}) {
      if (glass) out.glassFrom = out.indices.size();
      for (const tinygltf::Primitive& p : primitives) {
        // The returned message is dropped: for a part listed in nodes(), read() has already run
        // the same checks on this unchanged model.
        if (isGlass(*model_, p) == glass) decode(*model_, p, &out);
      }
    }
    break;
  }
  return out;
}

}  // namespace engine
