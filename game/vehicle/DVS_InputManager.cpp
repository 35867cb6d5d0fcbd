/*
 * Fills the input record on each Update from a single source: either the on-screen record or the
 * action source, never a mix of the two.
 */
#include "game/vehicle/DVS_InputManager.h"

#include "engine/core/Fields.h"
#include "game/vehicle/DVS_Settings.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_InputManager);

void DVS_InputManager::SetActionSource(ActionSource* source) {
  actionSource = source;
  // A newly set source has not been built yet, so the next gather calls its Build before its first
  // Read.
  actionSourceBuilt = false;
}

void DVS_InputManager::ReadInputs() {
  // Building comes before the on-screen check, so the source gets built even while the on-screen
  // controls are enabled.
  if (actionSource && !actionSourceBuilt) {
    actionSourceBuilt = true;
    actionSource->Build();
  }
  const DVS_Settings* settings = GetSettings();
  if (settings && settings->mobileControllerEnabled) {
    // The on-screen controls give no clutch and no camera values: those keep what they held.
    if (mobileRecord) {
      inputs.throttleInput = mobileRecord->throttleInput;
      inputs.brakeInput = mobileRecord->brakeInput;
      inputs.steerInput = mobileRecord->steerInput;
      inputs.handbrakeInput = mobileRecord->handbrakeInput;
      inputs.boostInput = mobileRecord->boostInput;
    }
    return;
  }
  if (actionSource) actionSource->Read(inputs);
}

void DVS_InputManager::VisitFields(FieldVisitor& v) {
  v("inputs", inputs);
  v("gyroUsed", gyroUsed);
}

}  // namespace cw
