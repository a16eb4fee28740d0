#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AudioClip.h"
#include "engine/core/ModelAsset.h"

namespace engine {

/// Assets that scene data names: audio clips and models by name. Filled before scenes load and only
/// read afterwards, so background loads may look things up.
class AssetLibrary {
 public:
  /// Adds a clip; a second clip of the same name replaces nothing and returns false.
  bool addClip(std::string name, double lengthSeconds);
  /// The clip called `name`, or nullptr.
  const AudioClip* findClip(std::string_view name) const;
  const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }

  /// Adds a model with its parts; a second model of the same name replaces
  /// nothing and returns false.
  bool addModel(std::string name, std::string file, std::filesystem::path path,
                const std::vector<ModelNode>& nodes);
  /// The part named by "<model>/<node>", or nullptr.
  const ModelNode* findModelNode(std::string_view text) const;
  const std::vector<std::unique_ptr<ModelAsset>>& models() const { return models_; }

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;
  std::vector<std::unique_ptr<ModelAsset>> models_;
};

}  // namespace engine
