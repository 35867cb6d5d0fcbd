/*
 * Builds scenes for physics tests and records what the contacts did. A test derives from the
 * fixture, places boxes and balls, puts the log component on an object whose contacts matter, then
 * runs frames. The callbacks append to one list during those frames, and the test reads it
 * afterwards by count, first match or order.
 */
#pragma once
// A small physics scene kit for the rigid-body, contact, query, joint and terrain tests: an
// engine, boxes and balls made in one line, and a component that writes down every contact
// callback it receives.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace cw::testing {

inline constexpr float kPhysicsStep = 0.02f;

// Every contact callback of its object, in order.
class ContactLog final : public Component {
  CW_COMPONENT(ContactLog)

 public:
  enum Kind { kEnter, kStay, kExit, kTriggerEnter, kTriggerStay, kTriggerExit };
  // The pointers are borrowed, so they must not be followed once the other object has been
  // destroyed. Trigger entries fill in only kind and other; the rest keeps its defaults.
  struct Entry {
    Kind kind = kEnter;
    Collider* other = nullptr;
    Rigidbody* otherBody = nullptr;
    GameObject* otherObject = nullptr;
    Vector3 impulse;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
  };
  std::vector<Entry> entries;

  int Count(Kind kind) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
    return n;
  }
  // Null when no entry matches. The result points into entries, so fetch it again after further
  // steps: a new callback may reallocate the vector.
  const Entry* First(Kind kind) const {
    for (const Entry& e : entries) {
      if (e.kind == kind) return &e;
    }
    return nullptr;
  }
  // The kinds in order, with repeated stays folded into one.
  std::vector<Kind> Story() const {
    // Enter, stay, stay, exit becomes enter, stay, exit. Only neighbours are folded, so a kind
    // that returns later is listed again.
    std::vector<Kind> story;
    for (const Entry& e : entries) {
      if (story.empty() || story.back() != e.kind) story.push_back(e.kind);
    }
    return story;
  }

  void OnCollisionEnter(const Collision& c) override { Add(kEnter, c); }
  void OnCollisionStay(const Collision& c) override { Add(kStay, c); }
  void OnCollisionExit(const Collision& c) override { Add(kExit, c); }
  void OnTriggerEnter(Collider& other) override { AddTrigger(kTriggerEnter, other); }
  void OnTriggerStay(Collider& other) override { AddTrigger(kTriggerStay, other); }
  void OnTriggerExit(Collider& other) override { AddTrigger(kTriggerExit, other); }

 private:
  void AddTrigger(Kind kind, Collider& other) {
    Entry entry;
    entry.kind = kind;
    entry.other = &other;
    entries.push_back(std::move(entry));
  }
  void Add(Kind kind, const Collision& c) {
    // Filled by position, so the order here must match the field order of Entry.
    entries.push_back({kind, c.collider, c.rigidbody, c.gameObject, c.impulse, c.relativeVelocity, c.contacts});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { Debug::SetStderrEnabled(false); }
  ~PhysicsTest() override { Debug::SetStderrEnabled(true); }

  void Steps(int n) {
    // Each frame lasts one step of 0.02 s, so 50 calls simulate one second.
    for (int i = 0; i < n; ++i) engine.Frame(kPhysicsStep);
  }

  // Without a Rigidbody the box is static; a test adds one to make it move.
  static GameObject* Box(const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject* object = GameObject::Create("Box");
    object->transform()->SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<BoxCollider>()->size = size;
    return object;
  }
  static Rigidbody* Ball(const Vector3& position, float radius = 0.5f, float mass = 1.0f, int layer = 0) {
    GameObject* object = GameObject::Create("Ball");
    object->transform()->SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<SphereCollider>()->radius = radius;
    Rigidbody* body = object->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
  }
  // A wide static slab whose top is at y = 0.
  static GameObject* Floor(int layer = 0) { return Box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, layer); }

  // Constructed before the fixture's constructor body runs and destroyed after its destructor
  // body. GoogleTest makes a new fixture, and so a new engine, for each test.
  Engine engine;
};

}  // namespace cw::testing
