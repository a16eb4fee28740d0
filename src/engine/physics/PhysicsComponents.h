#pragma once

namespace engine {

class ComponentRegistry;

/// Adds the physics components (rigid body, box, sphere and capsule colliders).
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
