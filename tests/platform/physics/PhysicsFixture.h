// Shared fixture for the physics tests: a fresh scene and clock per test, the content settings
// reloaded (tests change the layer matrix and gravity), helpers that build bodies and run
// physics steps through the scene, and a component that records every contact hook.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace engine::physicstest {

/// Records the contact hooks its object receives, as "Enter:<other object>", and what the
/// hooks saw.
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;  // copies of what the enter hooks received
    void OnCollisionEnter(const Collision& c) override {
        Note("Enter", c), collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("Exit", c); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnJointBreak(float force) override {
        events.push_back("JointBreak");
        breakForce = force;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events) n += e.rfind(event + ":", 0) == 0 || e == event;
        return n;
    }
    float breakForce = 0;

private:
    void Note(const char* what, const Collision& c) {
        events.push_back(std::string(what) + ":" + (c.gameObject ? c.gameObject->name() : "?"));
    }
    void Note(const char* what, Collider& other) {
        events.push_back(std::string(what) + ":" + other.gameObject().name());
    }
};

class PhysicsFixture : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene_);
        Physics::ReloadSettings();
    }
    void TearDown() override { Physics::ReloadSettings(); }

    /// One frame of exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene_.Tick(Time::fixedDeltaTime());
    }

    /// An object with a box collider; with mass > 0 also a dynamic RigidBody.
    SceneObject* Box(const std::string& name, Vector3 position, Vector3 size, float mass = 0,
                     Transform* parent = nullptr) {
        SceneObject* o = scene_.CreateObject(name, parent);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        if (mass > 0) o->AddComponent<RigidBody>()->SetMass(mass);
        return o;
    }
    SceneObject* Ball(const std::string& name, Vector3 position, float radius, float mass = 0,
                      Transform* parent = nullptr) {
        SceneObject* o = scene_.CreateObject(name, parent);
        o->transform().SetPosition(position);
        o->AddComponent<SphereCollider>()->radius = radius;
        if (mass > 0) o->AddComponent<RigidBody>()->SetMass(mass);
        return o;
    }
    /// A static floor whose top is at y = 0.
    SceneObject* Floor(int layer = 0) {
        SceneObject* o = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        o->SetLayer(layer);
        return o;
    }
    static RigidBody& Body(SceneObject* o) { return *o->GetComponent<RigidBody>(); }

    Scene scene_;
};

}  // namespace engine::physicstest
