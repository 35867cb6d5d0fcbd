#include "game/menus/MenuBackdropCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace cw {

CW_REGISTER_COMPONENT(MenuBackdropCamera);

void MenuBackdropCamera::Start() { Place(); }

void MenuBackdropCamera::LateUpdate() {
  // A long frame (a scene load) moves the camera no further than a short one.
  const float step = std::min(Time::unscaledDeltaTime(), 0.1f);
  elapsed_ = period > 0.0f ? std::fmod(elapsed_ + step, period) : 0.0f;
  Place();
}

void MenuBackdropCamera::Place() {
  const float phase = period > 0.0f ? 2.0f * Mathf::PI * elapsed_ / period : 0.0f;
  const float a = (angle + sweep * std::sin(phase)) * Mathf::Deg2Rad;
  const Vector3 out(std::sin(a), 0.0f, std::cos(a));
  const Vector3 right(-out.z, 0.0f, out.x);  // seen from the camera, looking back along -out
  transform()->SetPosition(focus + out * radius + Vector3(0.0f, height, 0.0f));
  transform()->LookAt(focus + right * sideOffset + Vector3(0.0f, 1.6f, 0.0f));
}

void MenuBackdropCamera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, focus);
  CW_FIELD(v, radius);
  CW_FIELD(v, height);
  CW_FIELD(v, angle);
  CW_FIELD(v, sweep);
  CW_FIELD(v, period);
  CW_FIELD(v, sideOffset);
}

}  // namespace cw
