/*
 * Sets up a driver's view anchor that may hang on a joint. On waking, a joint without a connected
 * body is tied to the vehicle's body, or removed along with the anchor's rigid body when there is
 * none to tie it to. Resetting the interpolation runs as a coroutine, because it has to span a
 * physics step.
 */
#include "game/cameras/DVS_HoodCamera.h"

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/DVS_CarControllerV4.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_HoodCamera);

namespace {

Coroutine ResetInterpolationSequence(Rigidbody* body) {
  Ptr<Rigidbody> held = body;
  co_await WaitForFixedUpdate{};
  // The body may be destroyed during either wait, so it is checked after both.
  if (!held) co_return;
  held->SetInterpolation(RigidbodyInterpolation::None);
  co_await WaitForFixedUpdate{};
  // Ends on Interpolate whatever mode the body had before.
  if (held) held->SetInterpolation(RigidbodyInterpolation::Interpolate);
}

}  // namespace

void DVS_HoodCamera::Awake() {
  auto* joint = GetComponent<ConfigurableJoint>();
  if (!joint || joint->connectedBody) return;
  DVS_CarControllerV4* vehicle = CarController();
  Rigidbody* vehicleBody = vehicle ? vehicle->GetComponent<Rigidbody>() : nullptr;
  if (vehicleBody) {
    joint->connectedBody = vehicleBody;
    return;
  }
  Debug::LogError(Str("Hood camera of the ", transform()->root()->gameObject()->name(),
                      " has a ConfigurableJoint but no connected body! Disabling the rigidbody and joint on this camera."));
  DestroyImmediate(joint);
  if (auto* body = GetComponent<Rigidbody>()) DestroyImmediate(body);
}

void DVS_HoodCamera::ResetInterpolation() {
  if (auto* body = GetComponent<Rigidbody>(); body && gameObject()->activeInHierarchy()) {
    StartCoroutine(ResetInterpolationSequence(body));
  }
}

}  // namespace cw
