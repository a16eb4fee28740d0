#pragma once

namespace engine {

class Engine;
class SceneObject;

/// Which UI objects a player can reach. A shown modal panel (pause, failure, loading, a
/// black fade...) covers everything drawn before it and everything beside it: while one is
/// on screen, only what is on the topmost one, the last drawn, takes clicks, drags and
/// touches. Front ends and input scripts ask the same question, so what a script can press
/// is what a finger could.
class InputCover {
 public:
  /// The object of the topmost shown modal panel, in drawing order (roots in creation
  /// order, parents before children, children in order); null when none is shown.
  static const SceneObject* topmostModal(const Engine& engine);
  /// Whether `widget` takes input while `modal` (from topmostModal) is on screen.
  static bool reaches(const SceneObject& widget, const SceneObject* modal);
  /// Both in one: whether a player can reach `widget` now.
  static bool reachable(const Engine& engine, const SceneObject& widget);
};

}  // namespace engine
