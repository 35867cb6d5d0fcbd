#pragma once
// A walking passenger: when the component starts (its stop enables it as the doors open), the
// character walks the waypoints in order, on straight segments at constant speed, in
// `moveDuration` seconds, looking along the path a little ahead. The path tween does the
// walking; this only sets it up. Waiting passengers carry the component disabled. Used by
// the story's stops and the time challenge's stations alike.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace cw {

class PathTween;

class PassengerEnter final : public Component {
  CW_COMPONENT(PassengerEnter)

 public:
  // The share of the path ahead of the character that it looks at.
  static constexpr float kLookAhead = 0.05f;

  // ---- settings ----
  Ptr<Transform> character;               // the body that walks
  std::vector<Ptr<Transform>> waypoints;  // the path, in walking order
  float moveDuration = 5.0f;              // seconds for the whole path

  // Sets each passenger walking, in order: enables its PassengerEnter, then sets "MakeWalk"
  // on its animator.
  static void StartWalking(const std::vector<Ptr<GameObject>>& passengers);

  // The tween walking the character (null before the start).
  PathTween* tween() const;

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Ptr<PathTween> tween_;
};

}  // namespace cw
