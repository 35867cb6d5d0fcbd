#pragma once
// A marker trigger: shows the first map overlay and its marker shortly after start; in level 6 the player reaching it
// stops the level clock and hides it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cw {

class OffElements final : public Component {
  CW_COMPONENT(OffElements)

 public:
  bool Ar = false;  // done

  void ShowMap();
  void ShowMarker();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
