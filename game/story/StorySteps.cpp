#include "game/story/StorySteps.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace cw::story {

void ResumeTimeAndSound() {
  Time::SetTimeScale(1.0f);
  AudioListener::SetPause(false);
}

void FreezeTimeAndSound() {
  Time::SetTimeScale(0.0f);
  AudioListener::SetPause(true);
}

// A vehicle's colliders may sit on child objects; the tag is on the vehicle's own object.
bool EnteredBy(const Collider& other, std::string_view tag) {
  if (other.gameObject() && other.gameObject()->CompareTag(tag)) return true;
  const Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject()->CompareTag(tag);
}

void SnapTo(GameObject* target, const GameObject* pose) {
  if (!target || !pose) return;
  const Vector3 position = pose->transform()->position();
  const Quaternion rotation = pose->transform()->rotation();
  if (auto* body = target->GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
  }
  target->transform()->SetPositionAndRotation(position, rotation);
  Physics::SyncTransforms();
}

}  // namespace cw::story

namespace cw::story {
namespace {
// The tags the story's triggers tell apart, defined before any scene is built.
const bool kTagsDefined = [] {
  Tags::Define(kPassengerTag);
  Tags::Define(kAITag);
  return true;
}();
}  // namespace
}  // namespace cw::story
