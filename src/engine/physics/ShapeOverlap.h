#pragma once

class btConvexShape;
class btTransform;

namespace engine {

/// Whether two convex shapes at these poses overlap, their surfaces closer than touching:
/// a distance test of their cores against their margins (GJK), with no contact points made.
/// Boxes count with their sharp corners, as the contact points of solid boxes do.
bool shapesOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB);

}  // namespace engine
