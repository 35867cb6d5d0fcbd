#pragma once
// Small steps every story component takes: the scene runs (time scale 1, sound on) when a
// component starts, objects are shown and hidden through handles that may be empty.

#include <string_view>

#include "engine/core/GameObject.h"

namespace cw::story {

// Time scale 1 and the global audio pause off.
void ResumeTimeAndSound();
// Time scale 0 and every sound held.
void FreezeTimeAndSound();

inline void Show(const Ptr<GameObject>& object) {
  if (object) object->SetActive(true);
}
inline void Hide(const Ptr<GameObject>& object) {
  if (object) object->SetActive(false);
}
inline void SetShown(const Ptr<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The entering collider's object carries this tag (Player, Passenger or AI).
bool EnteredBy(const class Collider& other, std::string_view tag);

// Copies the pose of `pose` onto `target` (a vehicle through its rigid body, pushed to the
// physics world at once).
void SnapTo(GameObject* target, const GameObject* pose);

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kPassengerTag = "Passenger";
inline constexpr std::string_view kAITag = "AI";

}  // namespace cw::story
