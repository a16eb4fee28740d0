#pragma once

namespace engine {
class SceneObject;
}

namespace desktop {

/// The black screen over the HUD: while it is up, the rest of the HUD fades out as the black
/// fades in, and is not drawn at all (nor held) while the screen is black.
class HudVeil {
 public:
  /// The black screen of the game scene as it stands this frame.
  static HudVeil now();

  /// How opaque `object` is drawn this frame: the black screen itself fully, the rest
  /// less the black's opacity.
  float alphaFor(const engine::SceneObject* object) const;
  /// Whether `object` is hidden by the black screen altogether.
  bool hides(const engine::SceneObject* object) const;

  /// Opacity from which the black screen counts as black.
  static constexpr float kBlack = 0.99f;

 private:
  const engine::SceneObject* screen_ = nullptr;
  float black_ = 0;
};

}  // namespace desktop
