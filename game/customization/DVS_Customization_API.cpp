/*
 * Tunes a vehicle through functions that keep no state of their own, and stores the result in the
 * player preferences. Setters write to the car controller, to its wheel components or to the
 * engine wheel colliders beneath them. Two tables, kFloatStats and kBoolStats, drive saving,
 * loading and resetting alike, so a row added to one takes part in all three; drivetrain and
 * colours are handled beside them. Loading and resetting go through the setters where one is
 * listed, so their limits hold there too.
 */
#include "game/customization/DVS_Customization_API.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/cameras/DVS_Camera.h"
#include "game/controls/DVS_UI_DashboardDisplay.h"
#include "game/customization/DVS_PreferenceArrays.h"
#include "game/vehicle/DVS_BoundsUtility.h"
#include "game/vehicle/DVS_SceneManager.h"
#include "game/vehicle/DVS_WheelCollider.h"

namespace cw {

namespace {

// Returns true, after logging, when the caller has to stop. ResetStats joins two calls with ||, so
// a missing first vehicle is the one reported.
bool Missing(const DVS_CarControllerV4* vehicle) {
  if (vehicle) return false;
  Debug::LogError("Vehicle is missing!");
  return true;
}

// Gives null for a null wheel as well, so callers need one test for both a missing wheel and a
// missing engine collider.
WheelCollider* Engine(DVS_WheelCollider* wheel) { return wheel ? wheel->WheelColliderComponent() : nullptr; }

template <class Visit>
void ForEachLamp(DVS_CarControllerV4& vehicle, bool highBeamsToo, Visit visit) {
  for (Light* light : vehicle.GetComponentsInChildren<Light>(true)) {
    const std::string_view name = light->gameObject()->name();
    // The test looks at the start of the name, so "HighBeamHeadLight" does not count as
    // "HeadLight" and high beams are visited only on request.
    if (name.starts_with("HeadLight") || (highBeamsToo && name.starts_with("HighBeamHeadLight"))) visit(*light);
  }
}

Light* FirstHeadLight(DVS_CarControllerV4& vehicle) {
  Light* first = nullptr;
  // The visit cannot end the loop early, so later lamps are passed over by the test on first. High
  // beams are left out.
  ForEachLamp(vehicle, false, [&](Light& light) {
    if (!first) first = &light;
  });
  return first;
}

// Changes one value of an axle's springs, the damper or the spring force. It needs both engine
// colliders and changes neither wheel if one is missing.
void SetSpringValue(DVS_WheelCollider* leftWheel, DVS_WheelCollider* rightWheel, float value, bool damper) {
  WheelCollider* left = Engine(leftWheel);
  WheelCollider* right = Engine(rightWheel);
  if (!left || !right) return;
  // The left wheel's whole spring is copied, changed and given to both. With 55000 spring and 3500
  // damper on the left, a new force of 60000 leaves both wheels at 60000 and 3500, and the right
  // one also takes the left one's target position.
  JointSpring spring = left->suspensionSpring;
  (damper ? spring.damper : spring.spring) = value;
  left->suspensionSpring = spring;
  right->suspensionSpring = spring;
}

void SetTargets(std::initializer_list<DVS_WheelCollider*> wheels, float value) {
  for (DVS_WheelCollider* wheel : wheels) {
    // Turns the player's ride height into the spring's target: 0.7 gives 0.3, while 1.5 is first
    // clamped to 1 and gives 0. Null wheels are skipped.
    if (WheelCollider* c = Engine(wheel)) c->suspensionSpring.targetPosition = 1.0f - Mathf::Clamp01(value);
  }
}

// One float row of the stored stats: the key suffix, how to read it from a vehicle and the
// setter that applies it (so loading clamps as the setter does).
struct FloatStat {
  std::string_view suffix;
  // Also supplies the fallback when nothing is stored under the key.
  float (*read)(DVS_CarControllerV4& v);
  void (*apply)(DVS_CarControllerV4* v, float value);
};

// These four readers take one wheel to stand for its axle and give 0 when it is missing. A
// distance read as 0 does not come back as 0: its setter turns it into 0.05.
float LeftCamber(DVS_WheelCollider* w) { return w ? w->camber : 0.0f; }
float Distance(DVS_WheelCollider* w) { return Engine(w) ? Engine(w)->suspensionDistance : 0.0f; }
float Spring(DVS_WheelCollider* w) { return Engine(w) ? Engine(w)->suspensionSpring.spring : 0.0f; }
float Damper(DVS_WheelCollider* w) { return Engine(w) ? Engine(w)->suspensionSpring.damper : 0.0f; }

using API = DVS_Customization_API;
// The suffixes are part of the stored keys, so changing one cuts off values already saved under
// it. Axle values are read from the left wheel and applied to the axle. The last two rows write
// without a null check, so whoever walks the table must have checked the vehicle first.
const FloatStat kFloatStats[] = {
    {"_FrontCamber", [](DVS_CarControllerV4& v) { return LeftCamber(v.FrontLeftWheelCollider.get()); }, API::SetFrontCamber},
    {"_RearCamber", [](DVS_CarControllerV4& v) { return LeftCamber(v.RearLeftWheelCollider.get()); }, API::SetRearCamber},
    {"_FrontSuspensionsDistance", [](DVS_CarControllerV4& v) { return Distance(v.FrontLeftWheelCollider.get()); },
     API::SetFrontSuspensionDistance},
    {"_RearSuspensionsDistance", [](DVS_CarControllerV4& v) { return Distance(v.RearLeftWheelCollider.get()); },
     API::SetRearSuspensionDistance},
    {"_FrontSuspensionsSpring", [](DVS_CarControllerV4& v) { return Spring(v.FrontLeftWheelCollider.get()); },
     API::SetFrontSpringForce},
    {"_RearSuspensionsSpring", [](DVS_CarControllerV4& v) { return Spring(v.RearLeftWheelCollider.get()); },
     API::SetRearSpringForce},
    {"_FrontSuspensionsDamper", [](DVS_CarControllerV4& v) { return Damper(v.FrontLeftWheelCollider.get()); },
     API::SetFrontDamper},
    {"_RearSuspensionsDamper", [](DVS_CarControllerV4& v) { return Damper(v.RearLeftWheelCollider.get()); },
     API::SetRearDamper},
    {"_MaximumSpeed", [](DVS_CarControllerV4& v) { return v.limitMaxSpeedAt; }, API::SetMaximumSpeed},
    {"_MaximumBrake", [](DVS_CarControllerV4& v) { return v.brakeTorque; }, API::SetMaximumBrake},
    {"_MaximumTorque", [](DVS_CarControllerV4& v) { return v.maxEngineTorque; }, API::SetMaximumTorque},
    {"_GearShiftingThreshold", [](DVS_CarControllerV4& v) { return v.gearShiftingThreshold; },
     [](DVS_CarControllerV4* v, float x) { v->gearShiftingThreshold = x; }},
    {"_ClutchingThreshold", [](DVS_CarControllerV4& v) { return v.clutchInertia; },
     [](DVS_CarControllerV4* v, float x) { v->clutchInertia = x; }},
};

// The pointer to member lets one loop read and write a flag on whichever vehicle it is given.
struct BoolStat {
  std::string_view suffix;
  bool DVS_CarControllerV4::*field;
};

// Some suffixes start with an underscore and some do not, and the keys are built exactly so: a
// vehicle named "Bus" gets "Bus_ABS" but "BusNOS". Adding the missing underscore would lose the
// stored value.
const BoolStat kBoolStats[] = {
    {"_CounterSteering", &DVS_CarControllerV4::useCounterSteering},
    {"_ABS", &DVS_CarControllerV4::ABS},
    {"_ESP", &DVS_CarControllerV4::ESP},
    {"_TCS", &DVS_CarControllerV4::TCS},
    {"_SH", &DVS_CarControllerV4::steeringHelper},
    {"NOS", &DVS_CarControllerV4::useNOS},
    {"Turbo", &DVS_CarControllerV4::useTurbo},
    {"ExhaustFlame", &DVS_CarControllerV4::useExhaustFlame},
    {"RevLimiter", &DVS_CarControllerV4::useRevLimiter},
};

// These three stand outside the tables because their values are stored as text or as a colour and
// need their own conversion.
constexpr std::string_view kDrivetrainSuffix = "_DrivetrainMode";
constexpr std::string_view kHeadlightsSuffix = "_HeadlightsColor";
constexpr std::string_view kSmokeSuffix = "_WheelsSmokeColor";

// The start colour of the rear-left wheel's first wheel particle system, if it has one.
ParticleSystem* RearLeftSmoke(DVS_CarControllerV4& vehicle) {
  // Empty entries are skipped. A null result means there is no smoke to read, and SaveStats then
  // leaves the stored colour as it was.
  DVS_WheelCollider* wheel = vehicle.RearLeftWheelCollider.get();
  if (!wheel) return nullptr;
  for (const Ptr<ParticleSystem>& particles : wheel->allWheelParticles) {
    if (particles) return particles.get();
  }
  return nullptr;
}

// A stored colour that decodes to four floats; broken text is reported (and kept) by the reader.
bool StoredColor(std::string_view key, Color& color) {
  // The colour is written only on success, so a caller's value survives a missing key or a list
  // that is too short. Values after the fourth are ignored.
  if (!PlayerPrefs::HasKey(key)) return false;
  const std::vector<float> values = DVS_PreferenceArrays::GetFloatArray(key);
  if (values.size() < 4) return false;
  color = Color(values[0], values[1], values[2], values[3]);
  return true;
}

// The scene manager loads the player vehicle's stored stats through this when it is asked to.
const bool linked = [] {
  // Set while the constant is initialized, so the scene manager can load stats without naming this
  // class.
  DVS_SceneManager::links().loadCustomization = [](DVS_CarControllerV4& vehicle) {
    DVS_Customization_API::LoadStats(&vehicle);
  };
  return true;
}();

}  // namespace

// The key is the name of the vehicle's object plus the suffix, so vehicles with the same name
// share one stored set, and a renamed object no longer finds its old values.
std::string DVS_Customization_API::Key(const DVS_CarControllerV4& vehicle, std::string_view suffix) {
  return vehicle.gameObject()->name() + std::string(suffix);
}

// Enters or leaves customization for the given vehicle. Camera and dashboard come from the scene
// manager, and either may be absent without stopping the rest.
void DVS_Customization_API::SetCustomizationMode(DVS_CarControllerV4* vehicle, bool state) {
  if (!vehicle) {
    Debug::LogError(
        "Player vehicle is not selected for customization! Use DVS_Customization.SetCustomizationMode(playerVehicle, "
        "true/false); for enabling / disabling customization mode for player vehicle.");
    return;
  }
  DVS_SceneManager* scene = DVS_Core::GetSceneManager();
  DVS_Camera* camera = scene ? scene->activePlayerCamera.get() : nullptr;
  DVS_UI_DashboardDisplay* canvas = scene ? scene->activePlayerCanvas.get() : nullptr;
  if (state) {
    vehicle->canControl = false;
  } else {
    // The previews must end before control is given back, because PreviewSmoke with false also
    // sets canControl to false.
    PreviewSmoke(vehicle, false);
    PreviewExhaustFlames(vehicle, false);
    vehicle->canControl = true;
  }
  // Applies in both directions, so leaving customization also ends in this camera mode and not in
  // the one used before it.
  if (camera) camera->cameraMode = DVS_Camera::CameraMode::TPS;
  if (canvas) {
    canvas->displayType =
        state ? DVS_UI_DashboardDisplay::DisplayType::Customization : DVS_UI_DashboardDisplay::DisplayType::Full;
  }
}

// Holds the gas down while the body is kinematic, so forces do not drive it away as the wheels
// run. Turning the preview off takes control away too; a caller that wants the vehicle drivable
// must set canControl afterwards.
void DVS_Customization_API::PreviewSmoke(DVS_CarControllerV4* vehicle, bool state) {
  if (Missing(vehicle)) return;
  vehicle->canControl = state;
  vehicle->permanentGas = state;
  if (Rigidbody* body = vehicle->Rigidbody()) body->SetIsKinematic(state);
}

// The unnamed int is ignored: the colour goes to the particle systems of all wheels.
void DVS_Customization_API::SetSmokeColor(DVS_CarControllerV4* vehicle, int, const Color& color) {
  if (Missing(vehicle)) return;
  for (DVS_WheelCollider* wheel : vehicle->AllWheelColliders()) {
    for (const Ptr<ParticleSystem>& particles : wheel->allWheelParticles) {
      if (!particles) continue;
      // The old alpha is kept, so the alpha of the given colour, a stored one included, has no
      // effect.
      const float alpha = particles->main.startColor.a;
      particles->main.startColor = Color(color.r, color.g, color.b, alpha);
    }
  }
}

void DVS_Customization_API::SetHeadlightsColor(DVS_CarControllerV4* vehicle, const Color& color) {
  if (Missing(vehicle)) return;
  // Setting the colour also switches the low beams on, and this happens when a stored colour is
  // loaded or the stats are reset as well.
  vehicle->lowBeamHeadLightsOn = true;
  ForEachLamp(*vehicle, true, [&](Light& light) { light.color = color; });
}

void DVS_Customization_API::PreviewExhaustFlames(DVS_CarControllerV4* vehicle, bool) {
  // Our coaches carry no exhaust flames yet: there is nothing to preview.
  if (Missing(vehicle)) return;
}

void DVS_Customization_API::SetFrontCamber(DVS_CarControllerV4* vehicle, float camberAngle) {
  if (Missing(vehicle)) return;
  for (DVS_WheelCollider* wheel : {vehicle->FrontLeftWheelCollider.get(), vehicle->FrontRightWheelCollider.get()}) {
    if (wheel) wheel->camber = camberAngle;
  }
}

void DVS_Customization_API::SetRearCamber(DVS_CarControllerV4* vehicle, float camberAngle) {
  if (Missing(vehicle)) return;
  for (DVS_WheelCollider* wheel : vehicle->AllWheelColliders()) {
    // Whatever is not one of the two front wheels counts as rear, so extra rear axles get the
    // camber too.
    if (wheel != vehicle->FrontLeftWheelCollider.get() && wheel != vehicle->FrontRightWheelCollider.get()) {
      wheel->camber = camberAngle;
    }
  }
}

// Puts a copy of the given rim on the wheel models. A null rim returns without a message, unlike a
// null vehicle.
void DVS_Customization_API::ChangeWheels(DVS_CarControllerV4* vehicle, GameObject* wheel, bool applyRadius) {
  if (Missing(vehicle) || !wheel) return;
  // Measured once on the template, before any copy is made, so the wheels share one radius.
  const float radius = DVS_BoundsUtility::GetMaxBoundsExtent(wheel->transform());
  for (DVS_WheelCollider* collider : vehicle->AllWheelColliders()) {
    Transform* model = collider->wheelModel.get();
    if (!model) continue;
    if (auto* own = model->gameObject()->GetComponent<MeshRenderer>()) own->SetEnabled(false);
    // The existing children are hidden before the new rim is added; the other way round this loop
    // would hide the new rim too. Earlier rims stay in place, inactive.
    for (int i = 0; i < model->childCount(); ++i) model->GetChild(i)->gameObject()->SetActive(false);
    GameObject* rim = Instantiate(wheel, model->position(), model->rotation(), model);
    // The copy is switched on explicitly, as the template may be inactive.
    rim->SetActive(true);
    // Models on the positive x side are mirrored so that the rim's outer face points outwards
    // there: an x scale of 1 becomes -1. A model at exactly x = 0 is not mirrored.
    if (model->localPosition().x > 0.0f) {
      Vector3 scale = rim->transform()->localScale();
      scale.x = -scale.x;
      rim->transform()->SetLocalScale(scale);
    }
    if (applyRadius) {
      // Without applyRadius the physics wheel keeps its radius whatever the size of the rim looks
      // like.
      if (WheelCollider* c = Engine(collider)) c->radius = radius;
    }
  }
}

void DVS_Customization_API::SetFrontSuspensionTarget(DVS_CarControllerV4* vehicle, float targetPosition) {
  if (Missing(vehicle)) return;
  SetTargets({vehicle->FrontLeftWheelCollider.get(), vehicle->FrontRightWheelCollider.get()}, targetPosition);
}

void DVS_Customization_API::SetRearSuspensionTarget(DVS_CarControllerV4* vehicle, float targetPosition) {
  if (Missing(vehicle)) return;
  SetTargets({vehicle->RearLeftWheelCollider.get(), vehicle->RearRightWheelCollider.get()}, targetPosition);
}

// Covers the four named wheels; extra rear wheels keep their target, as they do in the rear
// setter.
void DVS_Customization_API::SetAllSuspensionTargets(DVS_CarControllerV4* vehicle, float targetPosition) {
  if (Missing(vehicle)) return;
  SetTargets({vehicle->FrontLeftWheelCollider.get(), vehicle->FrontRightWheelCollider.get(),
              vehicle->RearLeftWheelCollider.get(), vehicle->RearRightWheelCollider.get()},
             targetPosition);
}

void DVS_Customization_API::SetFrontSuspensionDistance(DVS_CarControllerV4* vehicle, float distance) {
  if (Missing(vehicle)) return;
  // Travel of 0.01 or less, negative values included, becomes 0.05, not the limit itself, while
  // 0.02 passes unchanged. There is no upper limit.
  if (distance <= 0.01f) distance = 0.05f;
  for (DVS_WheelCollider* wheel : {vehicle->FrontLeftWheelCollider.get(), vehicle->FrontRightWheelCollider.get()}) {
    if (WheelCollider* c = Engine(wheel)) c->suspensionDistance = distance;
  }
}

void DVS_Customization_API::SetRearSuspensionDistance(DVS_CarControllerV4* vehicle, float distance) {
  if (Missing(vehicle)) return;
  if (distance <= 0.01f) distance = 0.05f;
  std::vector<DVS_WheelCollider*> wheels = {vehicle->RearLeftWheelCollider.get(), vehicle->RearRightWheelCollider.get()};
  // Extra rear wheels follow the same travel. Empty entries may go into the list because Engine
  // gives null for them.
  for (const Ptr<DVS_WheelCollider>& extra : vehicle->ExtraRearWheelsCollider) wheels.push_back(extra.get());
  for (DVS_WheelCollider* wheel : wheels) {
    if (WheelCollider* c = Engine(wheel)) c->suspensionDistance = distance;
  }
}

void DVS_Customization_API::SetFrontSpringForce(DVS_CarControllerV4* vehicle, float force) {
  if (Missing(vehicle)) return;
  SetSpringValue(vehicle->FrontLeftWheelCollider.get(), vehicle->FrontRightWheelCollider.get(), force, false);
}

void DVS_Customization_API::SetRearSpringForce(DVS_CarControllerV4* vehicle, float force) {
  if (Missing(vehicle)) return;
  // Extra rear wheels are not passed on, so force and damper change on the two named rear wheels.
  SetSpringValue(vehicle->RearLeftWheelCollider.get(), vehicle->RearRightWheelCollider.get(), force, false);
}

void DVS_Customization_API::SetFrontDamper(DVS_CarControllerV4* vehicle, float force) {
  if (Missing(vehicle)) return;
  SetSpringValue(vehicle->FrontLeftWheelCollider.get(), vehicle->FrontRightWheelCollider.get(), force, true);
}

void DVS_Customization_API::SetRearDamper(DVS_CarControllerV4* vehicle, float force) {
  if (Missing(vehicle)) return;
  SetSpringValue(vehicle->RearLeftWheelCollider.get(), vehicle->RearRightWheelCollider.get(), force, true);
}

void DVS_Customization_API::SetDrivetrainMode(DVS_CarControllerV4* vehicle, DVS_CarControllerV4::WheelType mode) {
  if (Missing(vehicle)) return;
  vehicle->wheelTypeChoise = mode;
}

void DVS_Customization_API::SetGearShiftingThreshold(DVS_CarControllerV4* vehicle, float threshold) {
  if (Missing(vehicle)) return;
  vehicle->gearShiftingThreshold = threshold;
}

void DVS_Customization_API::SetClutchThreshold(DVS_CarControllerV4* vehicle, float threshold) {
  if (Missing(vehicle)) return;
  vehicle->clutchInertia = threshold;
}

// Generates setters that differ in name and field alone. The macro is undefined right after its
// last use, so it does not reach later code.
#define CW_BOOL_SETTER(Name, field)                                        \
  void DVS_Customization_API::Name(DVS_CarControllerV4* vehicle, bool state) { \
    if (Missing(vehicle)) return;                                          \
    vehicle->field = state;                                                \
  }
// The name of a setter need not match its field: SetSH writes steeringHelper and SetTransmission
// writes automaticGear.
CW_BOOL_SETTER(SetCounterSteering, useCounterSteering)
CW_BOOL_SETTER(SetSteeringLimiter, useSteeringLimiter)
CW_BOOL_SETTER(SetNOS, useNOS)
CW_BOOL_SETTER(SetTurbo, useTurbo)
CW_BOOL_SETTER(SetExhaustFlame, useExhaustFlame)
CW_BOOL_SETTER(SetRevLimiter, useRevLimiter)
CW_BOOL_SETTER(SetESP, ESP)
CW_BOOL_SETTER(SetABS, ABS)
CW_BOOL_SETTER(SetTCS, TCS)
CW_BOOL_SETTER(SetSH, steeringHelper)
CW_BOOL_SETTER(SetTransmission, automaticGear)
#undef CW_BOOL_SETTER

void DVS_Customization_API::SetSHStrength(DVS_CarControllerV4* vehicle, float value) {
  if (Missing(vehicle)) return;
  // Setting a strength turns the helper on, even for a value of 0; use SetSH to turn it off.
  vehicle->steeringHelper = true;
  vehicle->steerHelperLinearVelStrength = value;
  vehicle->steerHelperAngularVelStrength = value;
}

void DVS_Customization_API::SetMaximumSpeed(DVS_CarControllerV4* vehicle, float maxSpeed) {
  if (Missing(vehicle)) return;
  // Clamped to 10..400, so 5 becomes 10 and 500 becomes 400. A stored speed passes the same limits
  // when loaded.
  vehicle->limitMaxSpeedAt = Mathf::Clamp(maxSpeed, 10.0f, 400.0f);
}

void DVS_Customization_API::SetMaximumTorque(DVS_CarControllerV4* vehicle, float maxTorque) {
  if (Missing(vehicle)) return;
  // The lower limit of 50 means a torque of 0 cannot be set here; the brake setter, in contrast,
  // does allow 0.
  vehicle->maxEngineTorque = Mathf::Clamp(maxTorque, 50.0f, 50000.0f);
}

void DVS_Customization_API::SetMaximumBrake(DVS_CarControllerV4* vehicle, float maxBrake) {
  if (Missing(vehicle)) return;
  vehicle->brakeTorque = Mathf::Clamp(maxBrake, 0.0f, 50000.0f);
}

void DVS_Customization_API::Repair(DVS_CarControllerV4* vehicle) {
  if (Missing(vehicle)) return;
  vehicle->RepairVehicle();
}

// Stores the vehicle's present tuning under its own keys. Colours are written only if a lamp or
// particle system exists to read them from; otherwise an earlier stored colour remains.
void DVS_Customization_API::SaveStats(DVS_CarControllerV4* vehicle) {
  if (Missing(vehicle)) return;
  PlayerPrefs::Batch batch;  // one commit for the whole table
  for (const FloatStat& stat : kFloatStats) PlayerPrefs::SetFloat(Key(*vehicle, stat.suffix), stat.read(*vehicle));
  // The enum value is the index into the name table, so both must keep the same order.
  PlayerPrefs::SetString(Key(*vehicle, kDrivetrainSuffix),
                         std::string(kWheelTypeNames[static_cast<size_t>(vehicle->wheelTypeChoise)]));
  for (const BoolStat& stat : kBoolStats) DVS_PreferenceArrays::SetBool(Key(*vehicle, stat.suffix), vehicle->*stat.field);
  if (Light* headlight = FirstHeadLight(*vehicle)) {
    DVS_PreferenceArrays::SetColor(Key(*vehicle, kHeadlightsSuffix), headlight->color);
  }
  if (ParticleSystem* smoke = RearLeftSmoke(*vehicle)) {
    DVS_PreferenceArrays::SetColor(Key(*vehicle, kSmokeSuffix), smoke->main.startColor);
  }
  batch.Commit();
}

// Applies what is stored and falls back to the vehicle's present value for a missing key. The
// fallback goes through the setter too, so even with nothing saved a top speed of 450 would come
// out as 400.
void DVS_Customization_API::LoadStats(DVS_CarControllerV4* vehicle) {
  if (Missing(vehicle)) return;
  for (const FloatStat& stat : kFloatStats) {
    stat.apply(vehicle, PlayerPrefs::GetFloat(Key(*vehicle, stat.suffix), stat.read(*vehicle)));
  }
  // The present mode's name is the default, so a missing key picks the mode the vehicle already
  // has.
  const std::string drivetrain = PlayerPrefs::GetString(
      Key(*vehicle, kDrivetrainSuffix), kWheelTypeNames[static_cast<size_t>(vehicle->wheelTypeChoise)]);
  for (size_t i = 0; i < 3; ++i) {  // FWD, RWD, AWD; "BIASED" and anything else leave it
    if (drivetrain == kWheelTypeNames[i]) vehicle->wheelTypeChoise = static_cast<DVS_CarControllerV4::WheelType>(i);
  }
  for (const BoolStat& stat : kBoolStats) {
    vehicle->*stat.field = DVS_PreferenceArrays::GetBool(Key(*vehicle, stat.suffix), vehicle->*stat.field);
  }
  Color color;
  // One variable serves both colours because each setter runs only after StoredColor has filled
  // it.
  if (StoredColor(Key(*vehicle, kSmokeSuffix), color)) SetSmokeColor(vehicle, 0, color);
  if (StoredColor(Key(*vehicle, kHeadlightsSuffix), color)) SetHeadlightsColor(vehicle, color);
}

// Copies the tuning of defaultVehicle through the two tables. What has no row there, such as the
// ride height setting, is not read from it.
void DVS_Customization_API::ResetStats(DVS_CarControllerV4* vehicle, DVS_CarControllerV4* defaultVehicle) {
  if (Missing(vehicle) || Missing(defaultVehicle)) return;
  for (const FloatStat& stat : kFloatStats) stat.apply(vehicle, stat.read(*defaultVehicle));
  // The drivetrain goes by name, as loading takes it: "BIASED" is not copied.
  if (defaultVehicle->wheelTypeChoise != DVS_CarControllerV4::WheelType::BIASED) {
    vehicle->wheelTypeChoise = defaultVehicle->wheelTypeChoise;
  }
  for (const BoolStat& stat : kBoolStats) vehicle->*stat.field = defaultVehicle->*stat.field;
  // The colours go back to white and are not taken from the default vehicle.
  SetSmokeColor(vehicle, 0, Color::white);
  SetHeadlightsColor(vehicle, Color::white);
  // Saving last overwrites the stored tuning, so the reset also holds at the next load.
  SaveStats(vehicle);
}

}  // namespace cw
