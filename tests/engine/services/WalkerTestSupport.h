#pragma once
// A walking character on a floor, for the controller and character tests.

#include "engine/services/CharacterController.h"
#include "engine/services/ThirdPersonCharacter.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace cw::testing {

class WalkerTest : public PhysicsTest {
 protected:
  WalkerTest() {
    Floor();
    GameObject* object = GameObject::Create("Walker");
    object->SetTag("Player");
    object->transform()->SetPosition({0.0f, 0.05f, 0.0f});
    walker = object->AddComponent<ThirdPersonCharacter>();
    controller = object->GetComponent<CharacterController>();
  }
  Vector3 At() const { return walker->transform()->position(); }
  // A box standing on the floor, `top` high, its near face at `z`.
  static GameObject* Block(float x, float z, float width, float depth, float top) {
    return Box({x, top * 0.5f, z + depth * 0.5f}, {width, top, depth});
  }

  ThirdPersonCharacter* walker = nullptr;
  CharacterController* controller = nullptr;
};

}  // namespace cw::testing
