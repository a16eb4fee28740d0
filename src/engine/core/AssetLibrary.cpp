/*
 * Stores clips and models in insertion order and finds them by linear search on the exact name.
 * Both add methods check for a duplicate before they store anything, so a refused call changes
 * nothing.
 */
#include "engine/core/AssetLibrary.h"

namespace engine {

bool AssetLibrary::addClip(std::string name, double lengthSeconds) {
  if (findClip(name)) return false;
  clips_.push_back(std::make_unique<AudioClip>(std::move(name), lengthSeconds));
  return true;
}

const AudioClip* AssetLibrary::findClip(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->name() == name) return clip.get();
  }
  return nullptr;
}

bool AssetLibrary::addModel(std::string name, std::string file, std::filesystem::path path,
                            const std::vector<ModelNode>& nodes) {
  for (const auto& model : models_) {
    if (model->name == name) return false;
  }
  auto model = std::make_unique<ModelAsset>();
  model->name = std::move(name);
  model->file = std::move(file);
  model->path = std::move(path);
  for (ModelNode node : nodes) {
    // The back pointer stays valid because each ModelAsset has its own heap allocation, which does
    // not move when models_ grows.
    node.model = model.get();
    model->nodes.push_back(std::move(node));
  }
  models_.push_back(std::move(model));
  return true;
}

const ModelNode* AssetLibrary::findModelNode(std::string_view text) const {
  // Only the first slash separates: "crate/lid/hinge" looks in model "crate" for a node named
  // "lid/hinge". Text without a slash finds nothing.
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return nullptr;
  for (const auto& model : models_) {
    if (model->name != text.substr(0, slash)) continue;
    for (const ModelNode& node : model->nodes) {
      if (node.name == text.substr(slash + 1)) return &node;
    }
  }
  return nullptr;
}

}  // namespace engine
