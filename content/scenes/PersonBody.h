#pragma once
// A simple person: a trunk with head and arms on a torso pivot at the foot, and two legs
// hanging from the hips, in boxes of a few colours. The walking player wears one, and so do
// the story's passengers, whose walk is an Animator on "MakeWalk" (false: they stand, true:
// they swing legs and arms in a looping walk).
//
//   PersonBody body = BuildPersonBody(*passenger, PersonLook{.shirt = {0.8f, 0.2f, 0.2f, 1.0f}});
//   AddWalkAnimator(*passenger, body);               // animator->SetBool("MakeWalk", true)

#include "engine/math/Color.h"

namespace cw {
class Animator;
class GameObject;
class Transform;
}  // namespace cw

namespace cw::content {

struct PersonLook {
  Color shirt{0.12f, 0.55f, 0.62f, 1.0f};
  Color trousers{0.14f, 0.17f, 0.28f, 1.0f};
  Color skin{0.86f, 0.67f, 0.52f, 1.0f};
  Color hair{0.18f, 0.11f, 0.07f, 1.0f};
};

struct PersonBody {
  Transform* torso = nullptr;
  Transform* leftLeg = nullptr;
  Transform* rightLeg = nullptr;
  Transform* leftArm = nullptr;
  Transform* rightArm = nullptr;
};

// The body under `person`, its foot at the object's origin, facing +z.
PersonBody BuildPersonBody(GameObject& person, const PersonLook& look = {});

// The standing and walking states on the bool "MakeWalk", one stride a second.
Animator* AddWalkAnimator(GameObject& person, const PersonBody& body);

}  // namespace cw::content
