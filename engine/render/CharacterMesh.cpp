/*
 * Builds the character from a few spheres and capsules merged into one mesh, in which the parts of
 * the head carry extra poses for the two blend shapes. Parts that a shape does without stay in the
 * mesh, shrunk inside the head.
 */
#include "engine/render/CharacterMesh.h"

#include <memory>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

constexpr float kHeadY = 1.42f;
constexpr float kHeadRadius = 0.3f;
constexpr float kHidden = 0.01f;  // a part shrunk inside the head is as good as gone
constexpr Color kEyeColour{0.05f, 0.05f, 0.08f, 1.0f};

MeshPartPose Pose(Vec3 position, Vec3 scale = Vec3::One(), Vec3 euler = {}) {
    return {position, Quat::Euler(euler), scale};
}

}  // namespace

Mesh CreateCharacterMesh() {
    // The order matches kBlendShapeRoundHead = 0 and kBlendShapeFemale = 1, and the pose lists
    // below follow it.
    MeshBuilder b({"RoundHead", "Female"});
    Mesh sphere = CreateSphere(0.5f, 16, 12);
    Mesh small = CreateSphere(0.5f, 8, 6);  // ears, eyes, buns: a few pixels each
    Mesh body = CreateCapsule(0.32f, 1.15f, 16, 8);
    Mesh limb = CreateCapsule(0.09f, 0.62f, 8, 4);
    // 0.575 is half the capsule's 1.15, which puts the feet at the origin.
    b.AddPart(body, Pose({0, 0.575f, 0}), Color::White());
    b.AddPart(limb, Pose({0.41f, 0.72f, 0}, Vec3::One(), {0, 0, 12}), Color::White());
    b.AddPart(limb, Pose({-0.41f, 0.72f, 0}, Vec3::One(), {0, 0, -12}), Color::White());
    // The spheres have radius 0.5, so a scale is a diameter: 0.3 * 2 = 0.6.
    float d = kHeadRadius * 2;
    MeshPartPose head = Pose({0, kHeadY, 0}, Vec3::One() * d);
    b.AddPart(sphere, head, Color::White(),
              {Pose({0, kHeadY + 0.02f, 0}, Vec3::One() * (d * 1.12f)),
               Pose({0, kHeadY + 0.02f, 0}, {d * 0.94f, d * 1.06f, d * 0.96f})});
    for (float side : {1.0f, -1.0f}) {
        MeshPartPose hidden = Pose({side * 0.15f, kHeadY, 0}, Vec3::One() * kHidden);
        b.AddPart(small, Pose({side * 0.3f, kHeadY + 0.04f, 0}, {0.1f, 0.24f, 0.17f}), Color::White(),
                  {hidden, hidden});
        // RoundHead moves the eyes forward from -0.265 to -0.3; its head has radius 0.336 and
        // would swallow them otherwise.
        b.AddPart(small, Pose({side * 0.11f, kHeadY + 0.05f, -0.265f}, {0.08f, 0.1f, 0.05f}), kEyeColour,
                  {Pose({side * 0.12f, kHeadY + 0.07f, -0.3f}, {0.085f, 0.105f, 0.05f}), std::nullopt});
    }
    for (float side : {1.0f, -1.0f}) {
        MeshPartPose bunHidden = Pose({side * 0.1f, kHeadY + 0.1f, 0.05f}, Vec3::One() * kHidden);
        // The reverse of the ears: hidden at rest, shown by Female.
        b.AddPart(small, bunHidden, Color::White(),
                  {std::nullopt, Pose({side * 0.22f, kHeadY + 0.24f, 0.06f}, Vec3::One() * 0.22f)});
    }
    return b.Build("character");
}

const Mesh* SharedCharacterMesh() {
    static const std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>(CreateCharacterMesh());
    return mesh.get();
}

}  // namespace engine
