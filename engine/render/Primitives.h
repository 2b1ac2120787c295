// Procedural meshes. Each is centred on the origin, y up; sizes are world units. Normals are
// smooth where the surface is (sphere, capsule, rounded edges) and per face on flat sides.
#pragma once

#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Quad, RoundedBox };

// Mesh names ("box", "sphere", "capsule", "cylinder", "quad", "roundedBox").
std::string_view PrimitiveName(PrimitiveType type);
bool ParsePrimitiveType(std::string_view name, PrimitiveType& out);

// segments: around the y axis (>= 3); rings: from pole to pole (>= 2, even for the capsule).
Mesh CreateBox(const Vec3& size = Vec3::One());
Mesh CreateSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// height is the full height, caps included (clamped to at least 2 * radius).
Mesh CreateCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 12);
Mesh CreateCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// In the x-y plane, facing -z (towards a camera that looks along +z).
Mesh CreateQuad(Vec2 size = {1, 1});
// radius is clamped to half the smallest side; segments per quarter circle of an edge.
Mesh CreateRoundedBox(const Vec3& size = Vec3::One(), float radius = 0.1f, int segments = 3);

// The unit primitive of each type, built once and kept for the life of the program
// (box 1x1x1, sphere diameter 1, capsule radius 0.5 height 2, cylinder radius 0.5 height 2,
// quad 1x1, rounded box 1x1x1 with radius 0.1).
const Mesh* SharedPrimitive(PrimitiveType type);

}  // namespace engine
