#include "game/controls/mobile/DVS_UI_Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_UI_Joystick);

void DVS_UI_Joystick::Follow(const PointerEventData& eventData) {
  RectTransform* background = backgroundSprite.get();
  if (!background) return;
  // In screen pixels, where the finger is: the centre and radius as the area shows now.
  const Vector2 d = eventData.position - background->screenCenter();
  const float radius = background->screenRect().width * 0.5f;
  const float length = d.magnitude();
  if (length > radius || !(radius > 0.0f)) {
    // Beyond the rim, or an area shrunk to nothing (a window resized to 0): the direction.
    inputVector_ = length > 0.00001f ? d / length : Vector2::zero;
  } else {
    inputVector_ = d / radius;
  }
  if (RectTransform* handle = handleSprite.get()) {
    handle->SetAnchoredPosition(inputVector_ * (background->rect().width * 0.5f));
  }
}

void DVS_UI_Joystick::Centre() {
  inputVector_ = Vector2::zero;
  if (RectTransform* handle = handleSprite.get()) handle->SetAnchoredPosition(Vector2::zero);
}

void DVS_UI_Joystick::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, backgroundSprite);
  CW_FIELD(v, handleSprite);
  v("inputVector", inputVector_);
}

}  // namespace cw
