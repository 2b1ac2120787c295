// Shared set-up of the physics tests: a fresh engine at 60 frames and 60 steps per second,
// helpers that build static, kinematic and dynamic objects in code, and a probe component
// that counts the trigger and contact callbacks its object receives.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace physics_test {

using namespace engine;

// The members are listed in the order trigger begin, trigger end, contact begin, contact end, so
// Counts{0, 0, 1, 1} is one finished contact and Counts{} means nothing was reported.
struct Counts {
    int triggerBegin = 0, triggerEnd = 0, contactBegin = 0, contactEnd = 0;
    bool operator==(const Counts&) const = default;
};

// gtest uses this to print both sides of a failed EXPECT_EQ. It finds the operator through the
// namespace of Counts, so the two have to stay together.
inline std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{trigger " << c.triggerBegin << "/" << c.triggerEnd << ", contact " << c.contactBegin << "/"
              << c.contactEnd << "}";
}

// Counts callbacks per name of the other collider's object.
struct Probe : Component {
    // Objects that share a name share an entry: 20 objects named "shell" with 25 contacts each add
    // up to 500 here.
    std::map<std::string, Counts> seen;
    Contact lastContact;
    void OnTriggerBegin(Collider& other) override { ++seen[other.sceneObject()->name()].triggerBegin; }
    void OnTriggerEnd(Collider& other) override { ++seen[other.sceneObject()->name()].triggerEnd; }
    void OnContactBegin(const Contact& c) override {
        ++seen[c.collider->sceneObject()->name()].contactBegin;
        lastContact = c;
    }
    void OnContactEnd(const Contact& c) override { ++seen[c.collider->sceneObject()->name()].contactEnd; }
    // Looks up with find, since operator[] would add an entry and could not be used in a const
    // method. A name never met gives all zeros.
    Counts Of(const std::string& name) const {
        auto it = seen.find(name);
        return it == seen.end() ? Counts{} : it->second;
    }
};

enum class Kind { Static, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // The engine member is already built when this body runs. gtest makes a new fixture for each
    // test, so a step length changed by one test is set back here for the next.
    PhysicsTest() {
        Time::SetFixedDeltaTime(kStep);
        engine.SetClock(std::make_unique<VirtualClock>(60.0));
    }

    SceneObject* Object(const std::string& name, const Vec3& position) {
        SceneObject* o = engine.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    // A static object is one with a collider and no RigidBody, so Kind::Static adds nothing and
    // returns null. Use the result only for the other two kinds.
    RigidBody* AddBody(SceneObject* o, Kind kind, bool gravity = true) {
        if (kind == Kind::Static) return nullptr;
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetIsKinematic(kind == Kind::Kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    BoxCollider* AddBox(SceneObject* o, const Vec3& size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    SphereCollider* AddSphere(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // With the default size and centre the top face lies at y = -0.5 + 1 / 2 = 0, so a unit box at
    // rest on it has its centre at y = 0.5.
    SceneObject* Ground(const Vec3& size = {20, 1, 20}, const Vec3& center = {0, -0.5f, 0}) {
        SceneObject* g = Object("ground", center);
        AddBox(g, size);
        return g;
    }
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
};

}  // namespace physics_test
