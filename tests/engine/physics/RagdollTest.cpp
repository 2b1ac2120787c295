/*
 * Builds a humanoid of 15 bones and checks how a ragdoll's simulated bodies and the model's bone
 * transforms follow each other. Two poses exist side by side: the transforms, which carry the
 * animation and the shown result, and the bodies, read through Physical. Set-up records the
 * standing pose once in animated, as a reference that neither side can move. A test then picks a
 * mode, state or weights, runs frames and compares bodies or transforms with that record, or with
 * each other once the character itself has moved.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Ragdoll.h"

namespace physics_test {

namespace {

// The values index kSkeleton, bones, animated and the ragdoll's muscles alike, so all four keep
// this order. A parent must come before its children, because set-up looks up the parent's object
// while creating the child. RisesUp also relies on the torso and head coming before the limbs.
enum Bone {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLUpperArm,
    kLLowerArm,
    kLHand,
    kRUpperArm,
    kRLowerArm,
    kRHand,
    kLUpperLeg,
    kLLowerLeg,
    kRUpperLeg,
    kRLowerLeg,
    kBoneCount
};

struct BoneSpec {
    const char* name;
    // Index into kSkeleton, or -1 for the root, which is attached to the model object instead of a
    // bone.
    int parent;
    Vec3 local;  // position in the parent bone
    float radius, length;
    float mass;
    Ragdoll::Joint joint;
};

// A standing humanoid, arms hanging; every bone's shape hangs from its origin along -y
// except the torso and head, which rise along +y.
const BoneSpec kSkeleton[kBoneCount] = {
    {"Hips", -1, {0, 1.0f, 0}, 0.12f, 0.3f, 8, Ragdoll::Joint::ConeTwist},
    {"Spine", kHips, {0, 0.15f, 0}, 0.11f, 0.25f, 6, Ragdoll::Joint::Hinge},
    {"Chest", kSpine, {0, 0.2f, 0}, 0.13f, 0.3f, 8, Ragdoll::Joint::ConeTwist},
    {"Neck", kChest, {0, 0.25f, 0}, 0.05f, 0.1f, 1, Ragdoll::Joint::ConeTwist},
    {"Head", kNeck, {0, 0.08f, 0}, 0.11f, 0.25f, 4, Ragdoll::Joint::ConeTwist},
    {"LeftUpperArm", kChest, {-0.22f, 0.2f, 0}, 0.05f, 0.3f, 2, Ragdoll::Joint::ConeTwist},
    {"LeftLowerArm", kLUpperArm, {0, -0.3f, 0}, 0.045f, 0.28f, 1.5f, Ragdoll::Joint::Hinge},
    {"LeftHand", kLLowerArm, {0, -0.28f, 0}, 0.04f, 0.12f, 0.5f, Ragdoll::Joint::ConeTwist},
    {"RightUpperArm", kChest, {0.22f, 0.2f, 0}, 0.05f, 0.3f, 2, Ragdoll::Joint::ConeTwist},
    {"RightLowerArm", kRUpperArm, {0, -0.3f, 0}, 0.045f, 0.28f, 1.5f, Ragdoll::Joint::Hinge},
    {"RightHand", kRLowerArm, {0, -0.28f, 0}, 0.04f, 0.12f, 0.5f, Ragdoll::Joint::ConeTwist},
    {"LeftUpperLeg", kHips, {-0.1f, -0.05f, 0}, 0.07f, 0.45f, 5, Ragdoll::Joint::ConeTwist},
    {"LeftLowerLeg", kLUpperLeg, {0, -0.45f, 0}, 0.06f, 0.45f, 3, Ragdoll::Joint::Hinge},
    {"RightUpperLeg", kHips, {0.1f, -0.05f, 0}, 0.07f, 0.45f, 5, Ragdoll::Joint::ConeTwist},
    {"RightLowerLeg", kRUpperLeg, {0, -0.45f, 0}, 0.06f, 0.45f, 3, Ragdoll::Joint::Hinge},
};

// True for the spine up to the head. The hips are left out, so their shape hangs down from the
// origin like those of the limbs.
bool RisesUp(int bone) { return bone <= kHead && bone != kHips; }

class RagdollTest : public PhysicsTest {
protected:
    void SetUp() override {
        Ground();
        character = Object("Character", {0, 0, 0});
        AddBody(character, Kind::Kinematic);
        auto* capsule = character->AddComponent<CapsuleCollider>();  // the ragdoll must ignore it
        // With a height of 2 the capsule fills y 0 to 2, the very space the torso and legs stand
        // in, so a collision between the two would push the bones out of their pose.
        capsule->SetCenter({0, 1, 0});
        SceneObject* model = engine.CreateObject("Body", character);
        for (int i = 0; i < kBoneCount; ++i) {
            const BoneSpec& s = kSkeleton[i];
            bones[i] = engine.CreateObject(s.name, s.parent < 0 ? model : bones[s.parent]);
            bones[i]->transform().SetLocalPosition(s.local);
        }
        ragdoll = model->AddComponent<Ragdoll>();
        for (int i = 0; i < kBoneCount; ++i) {
            const BoneSpec& s = kSkeleton[i];
            Ragdoll::Muscle m;
            m.bone = bones[i];
            m.parent = s.parent;
            m.radius = s.radius;
            m.length = s.length;
            // The shape's middle lies half its length from the bone's origin: the spine, 0.25
            // long, gets y = 0.125, and an upper arm, 0.3 long, gets y = -0.15.
            m.center = {0, (RisesUp(i) ? 0.5f : -0.5f) * s.length, 0};
            m.mass = s.mass;
            m.joint = s.joint;
            // The comma puts both assignments under the one if; cone-twist joints keep the limits
            // a Muscle starts with.
            if (s.joint == Ragdoll::Joint::Hinge) m.lowerLimit = -120, m.upperLimit = 5;
            ragdoll->muscles.push_back(m);
        }
        ragdoll->SetMode(Ragdoll::Mode::Disabled);
        // The muscle list was still empty when the component was added. Switching it off and on
        // gives it a new enable with the list complete, and the Disabled mode set just before
        // keeps bodies from appearing yet.
        ragdoll->SetEnabled(false);
        ragdoll->SetEnabled(true);
        for (int i = 0; i < kBoneCount; ++i) animated[i] = bones[i]->transform().position();
    }

    // Call it only while the ragdoll has bodies, as a failed lookup fails the test. It uses EXPECT
    // because gtest's ASSERT macros need a function that returns void.
    Vec3 Physical(int bone) const {
        Vec3 p;
        Quat q;
        EXPECT_TRUE(ragdoll->PhysicalBonePose(bone, p, q));
        return p;
    }
    // Measures against where the bones are now, not against animated, so it still holds after the
    // character or a bone has been moved.
    float WorstError() const {
        float worst = 0;
        for (int i = 0; i < kBoneCount; ++i)
            worst = std::max(worst, Distance(Physical(i), bones[i]->transform().position()));
        return worst;
    }

    SceneObject* character = nullptr;
    SceneObject* bones[kBoneCount] = {};
    Vec3 animated[kBoneCount];
    Ragdoll* ragdoll = nullptr;
};

}  // namespace

TEST_F(RagdollTest, DisabledLeavesTheAnimatedModelAlone) {
    Frames(30);
    EXPECT_FALSE(ragdoll->hasBodies());
    // Compared exactly and not within a tolerance, since nothing may write to the bones in this
    // mode.
    for (int i = 0; i < kBoneCount; ++i) EXPECT_EQ(bones[i]->transform().position(), animated[i]);
}

TEST_F(RagdollTest, ActiveAliveHoldsTheAnimatedPoseAgainstGravity) {
    ragdoll->SetMode(Ragdoll::Mode::Active);
    ASSERT_TRUE(ragdoll->hasBodies());
    Frames(90);
    float worst = 0;
    // The recorded pose is the reference because bones that show the body would sag along with it
    // and hide the error.
    for (int i = 0; i < kBoneCount; ++i) worst = std::max(worst, Distance(Physical(i), animated[i]));
    EXPECT_LT(worst, 0.03f) << "full pins and muscles keep every bone on its animated place";
    EXPECT_NEAR(bones[kHead]->transform().position().y, animated[kHead].y, 0.03f);
}

// Pins off except the hips: the muscles alone keep the limbs in their animated pose; without
// muscles the same body sags away from it.
TEST_F(RagdollTest, MusclesHoldThePoseRelativeToTheParent) {
    float error[2];
    for (int run = 0; run < 2; ++run) {
        ragdoll->SetMode(Ragdoll::Mode::Disabled);
        ragdoll->muscleWeight = run == 0 ? 1.0f : 0.0f;
        // Starts at 1 to leave the hips pinned. Were they free too, the whole body would drop and
        // the error would measure the fall instead of the pose.
        for (int i = 1; i < kBoneCount; ++i) ragdoll->muscles[size_t(i)].pinWeight = 0;
        ragdoll->SetMode(Ragdoll::Mode::Active);
        Frames(120);
        error[run] = 0;
        for (int i = 0; i < kBoneCount; ++i) error[run] = std::max(error[run], Distance(Physical(i), animated[i]));
    }
    EXPECT_LT(error[0], 0.15f);
    EXPECT_GT(error[1], 0.3f);
}

TEST_F(RagdollTest, MappingBlendsTheShownPose) {
    ragdoll->SetMode(Ragdoll::Mode::Active);
    ragdoll->pinWeight = 0;
    ragdoll->muscleWeight = 0;
    ragdoll->mappingWeight = 0;
    Frames(60);
    // Makes the next check mean something: had the body stayed in place, the bones would match the
    // animation at any mapping weight.
    EXPECT_GT(Distance(Physical(kHead), animated[kHead]), 0.3f) << "the physical body collapsed";
    EXPECT_LT(Distance(bones[kHead]->transform().position(), animated[kHead]), 1e-4f)
        << "mapping 0 shows the animation";
    ragdoll->mappingWeight = 1;
    Frames(1);
    EXPECT_LT(Distance(bones[kHead]->transform().position(), Physical(kHead)), 0.02f) << "mapping 1 shows the body";
}

TEST_F(RagdollTest, DeadFallsInOnePieceAndFrozenHoldsStill) {
    ragdoll->SetMode(Ragdoll::Mode::Active);
    Frames(5);
    ragdoll->SetState(Ragdoll::State::Dead);
    Frames(180);
    // The head starts at 1.0 + 0.15 + 0.2 + 0.25 + 0.08 = 1.68, so it has to end below 0.88.
    EXPECT_LT(Physical(kHead).y, animated[kHead].y - 0.8f) << "the body fell";
    for (int i = 0; i < kBoneCount; ++i)
        EXPECT_GT(Physical(i).y, -0.05f) << kSkeleton[i].name << " stays on the ground";
    // Joints keep each bone at its parent's joint.
    for (int i : {kLLowerArm, kRHand, kLLowerLeg, kHead}) {
        // A joint sits at the child's origin, a fixed distance from the parent's origin however
        // the limb turns: 0.28 for the hand, 0.45 for the lower leg.
        float rest = kSkeleton[i].local.Length();
        EXPECT_NEAR(Distance(Physical(i), Physical(kSkeleton[i].parent)), rest, 0.05f) << kSkeleton[i].name;
    }
    EXPECT_LT(Distance(bones[kHead]->transform().position(), Physical(kHead)), 0.02f)
        << "a dead body is shown as simulated";

    ragdoll->SetState(Ragdoll::State::Frozen);
    Vec3 held[kBoneCount];
    // Taken after freezing and before the impulse, so any later difference comes from the push or
    // from the simulation.
    for (int i = 0; i < kBoneCount; ++i) held[i] = Physical(i);
    ragdoll->AddImpulse(kChest, {50, 0, 0});
    Frames(60);
    for (int i = 0; i < kBoneCount; ++i) EXPECT_LT(Distance(Physical(i), held[i]), 1e-4f) << kSkeleton[i].name;
}

TEST_F(RagdollTest, AnImpulseThrowsADeadBody) {
    ragdoll->SetMode(Ragdoll::Mode::Active);
    ragdoll->SetState(Ragdoll::State::Dead);
    // Can be read without running a frame because setting the mode already creates the bodies.
    // Chest and hips both start at x = 0, so this one value serves both checks.
    Vec3 before = Physical(kChest);
    ragdoll->AddImpulse(kChest, {60, 20, 0});
    Frames(15);
    EXPECT_GT(Physical(kChest).x - before.x, 0.3f);
    EXPECT_GT(Physical(kHips).x - before.x, 0.1f) << "the joints carry the push to the rest of the body";
}

TEST_F(RagdollTest, KinematicModeFollowsTheAnimatedPose) {
    ragdoll->SetMode(Ragdoll::Mode::Kinematic);
    for (int f = 0; f < 30; ++f) {
        character->transform().Translate({0.05f, 0, 0});
        bones[kLUpperArm]->transform().SetLocalRotation(Quat::Euler(0, 0, float(f) * 3));
        Frames(1);
    }
    // The last change was made just before the loop's final frame; one more frame without a change
    // lets the bodies arrive.
    Frames(1);
    EXPECT_LT(WorstError(), 1e-3f);
}

// Disabled and re-enabled after a teleport, the body is rebuilt where the character now is
// instead of being pulled across the level.
TEST_F(RagdollTest, ReenablingRebuildsAtTheCurrentPose) {
    ragdoll->SetMode(Ragdoll::Mode::Active);
    Frames(10);
    ragdoll->SetEnabled(false);
    EXPECT_FALSE(ragdoll->hasBodies());
    // Moved while no bodies exist, so there is nothing at the old place to drag along.
    character->transform().SetPosition({50, 0, 0});
    ragdoll->SetEnabled(true);
    Frames(1);
    EXPECT_LT(Distance(Physical(kHips), bones[kHips]->transform().position()), 0.02f);
    float fastest = 0;
    // Position alone could look right just after a violent correction; a body pulled over 50 units
    // would show it in its speed.
    for (int i = 0; i < kBoneCount; ++i) fastest = std::max(fastest, ragdoll->BoneVelocity(i).Length());
    EXPECT_LT(fastest, 1.0f);
    Frames(30);
    // The recorded pose still lies around x = 0, so only the bones' current places can serve as
    // reference here.
    EXPECT_LT(WorstError(), 0.03f);
}

}  // namespace physics_test
