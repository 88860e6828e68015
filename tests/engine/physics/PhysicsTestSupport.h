// Shared scaffolding for the physics tests: a world with physics, boxes and balls, and a
// component that records the collision and trigger hooks it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace physicstest {

using namespace engine;

// Writes "collision:<other>" and "trigger:<other>" for each hook it receives.
class HookRecorder : public Component {
  public:
    std::vector<std::string> heard;
    std::vector<Contact> contacts;
    void onCollisionEnter(const Contact& contact) override {
        heard.push_back("collision:" + (contact.other ? contact.other->name() : std::string("?")));
        contacts.push_back(contact);
    }
    void onTriggerEnter(SceneObject& other) override { heard.push_back("trigger:" + other.name()); }
};

struct BodyDef {
    Vec3 position;
    Vec3 size = Vec3::one();
    float mass = 1; // 0: no Rigidbody, a static collider
    bool isTrigger = false;
    bool useGravity = true;
};

class PhysicsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { registerPhysicsComponents(); }

    SceneObject& box(const std::string& name, const BodyDef& def) {
        SceneObject& object = world.createObject(name);
        object.setPosition(def.position);
        auto& collider = object.addComponent<BoxCollider>();
        collider.setSize(def.size);
        collider.setTrigger(def.isTrigger);
        if (def.mass > 0) {
            auto& body = object.addComponent<Rigidbody>();
            body.setMass(def.mass);
            body.setUseGravity(def.useGravity);
        }
        world.start(object);
        return object;
    }
    // Top face at y = 0.
    SceneObject& ground() { return box("ground", {{0, -0.5f, 0}, {40, 1, 40}, 0}); }

    void steps(int count) {
        for (int i = 0; i < count; ++i)
            world.step(Time::kPhysicsStepSeconds);
    }

    World world;
    PhysicsWorld physics{world};
};

inline Rigidbody& bodyOf(SceneObject& object) {
    return *object.getComponent<Rigidbody>();
}

} // namespace physicstest
