#pragma once
// CanvasGroup: fades, locks or lets pointers through a whole widget subtree at once.
// Groups combine down the hierarchy until one ignores its parents' groups.

#include "engine/core/Component.h"

namespace cw {

class GameObject;

class CanvasGroup final : public Component {
  CW_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the enabled groups on `object` and above allow.
  static bool AllowsInteraction(const GameObject* object);
  static float AlphaOf(const GameObject* object);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
