/*
 * Looks up the cinematic camera among its ancestors once on waking, then copies FOV over its
 * targetFOV on each update, or does nothing if none was found.
 */
#include "game/cameras/DVS_FOVForCinematicCamera.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/cameras/DVS_CinematicCamera.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_FOVForCinematicCamera);

void DVS_FOVForCinematicCamera::Awake() { cinematicCamera = GetComponentInParent<DVS_CinematicCamera>(true); }

void DVS_FOVForCinematicCamera::Update() {
  if (cinematicCamera) cinematicCamera->targetFOV = FOV;
}

void DVS_FOVForCinematicCamera::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, cinematicCamera);
  CW_FIELD(v, FOV);
}

}  // namespace cw
