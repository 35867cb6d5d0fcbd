/*
 * Answers what the groups above a widget add up to by walking from the object to the root on each
 * query; nothing is cached, so a changed field counts at once. Interaction needs the consent of
 * every group visited, while alphas multiply.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace cw {
namespace {
// Visits the enabled groups from `object` upwards, stopping after a group that ignores its
// parents; `visit` returns false to stop early.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit&& visit) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    const GameObject* at = t->gameObject();
    bool last = false;
    for (size_t i = 0; i < at->componentCount(); ++i) {
      const auto* group = ComponentAs<CanvasGroup>(at->componentAt(i));
      if (!group || !group->enabled()) continue;
      if (!visit(*group)) return;
      // Only noted here, so that other groups on the same object are still visited before the walk
      // ends. A null object visits none and gets the defaults.
      last = last || group->ignoreParentGroups;
    }
    if (last) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  // The assignment is also the return value: the first locked group ends the walk.
  ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group.interactable; });
  return allowed;
}

float CanvasGroup::AlphaOf(const GameObject* object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // Two nested groups at 0.5 give 0.25; clamping first keeps an alpha of 2 from brightening the
    // result.
    alpha *= Mathf::Clamp01(group.alpha);
    return true;
  });
  return alpha;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, alpha);
  CW_FIELD(v, interactable);
  CW_FIELD(v, blocksRaycasts);
  CW_FIELD(v, ignoreParentGroups);
}

CW_REGISTER_COMPONENT(CanvasGroup);

}  // namespace cw
