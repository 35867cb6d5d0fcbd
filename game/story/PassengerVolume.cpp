#include "game/story/PassengerVolume.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/StoryRules.h"
#include "game/story/StorySteps.h"

namespace cw::story {

bool AdmitPassenger(Collider& other, int& entries) {
  if (!EnteredBy(other, kPassengerTag)) return false;
  ++entries;
  // The tag may sit on the passenger's body above the collider: hide the tagged object.
  GameObject* passenger = other.gameObject();
  if (!passenger->CompareTag(kPassengerTag) && other.attachedRigidbody()) {
    passenger = other.attachedRigidbody()->gameObject();
  }
  passenger->SetActive(false);
  return true;
}

int RequiredPassengers(int level) { return RulesOf(level).passengers; }

}  // namespace cw::story
