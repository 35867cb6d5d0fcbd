/*
 * Covers share one list, and the chase camera is enabled just when it is empty. OnEnable adds a
 * cover once; OnDisable removes it before applying, so overlapping covers don't bring the camera
 * back early.
 */
#include "content/story/ChaseCameraCover.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace cw {

CW_REGISTER_COMPONENT(ChaseCameraCover);

void ChaseCameraCover::OnEnable() {
  if (std::find(shown.begin(), shown.end(), this) == shown.end()) shown.push_back(this);
  Apply();
}

void ChaseCameraCover::OnDisable() {
  Leave();
  Apply();
}

void ChaseCameraCover::Leave() { std::erase(shown, this); }

void ChaseCameraCover::Apply() const {
  if (chaseCamera) chaseCamera->SetEnabled(shown.empty());
}

void ChaseCameraCover::VisitFields(FieldVisitor& v) { CW_FIELD(v, chaseCamera); }

}  // namespace cw
