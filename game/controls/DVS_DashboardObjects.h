#pragma once
// The dashboard inside a vehicle: four 3D needles (rev counter, speedometer, fuel, heat),
// each turned from the rotation it had at creation by its value times a factor, with an
// optional text showing the value; and the interior lights, lit with the low beam. It serves
// the vehicle it sits on or under.

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_DashboardObjects final : public DVS_Core {
  CW_COMPONENT(DVS_DashboardObjects)

 public:
  enum class RotateAround { X = 0, Y = 1, Z = 2 };

  // One needle: turned by −multiplier × value degrees about its local axis.
  struct Dial {
    Ptr<GameObject> dial;     // the needle
    float multiplier = 1.0f;  // degrees per unit of the value
    RotateAround rotateAround = RotateAround::Z;
    Ptr<Text> text;                                     // optional: the value with no decimals
    Quaternion initialRotation = Quaternion::identity;  // the needle's local rotation at creation

    void VisitFields(FieldVisitor& v);
  };

  struct InteriorLight {
    Ptr<Light> light;
    float intensity = 1.0f;  // with the low beam on; 0 otherwise

    void VisitFields(FieldVisitor& v);
  };

  static Dial DialOf(float multiplier) {
    Dial dial;
    dial.multiplier = multiplier;
    return dial;
  }

  Dial rPMDial = DialOf(0.05f);   // engine rpm
  Dial speedDial = DialOf(1.0f);  // km/h
  Dial fuelDial = DialOf(0.1f);   // litres
  Dial heatDial = DialOf(0.1f);   // °C
  std::vector<InteriorLight> interiorLights;

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // What a dial last showed: a needle and text turned for the same value, factor and axis
  // need no new turn (fuel and heat stand still most frames).
  struct Shown {
    const GameObject* dial = nullptr;
    const Text* text = nullptr;
    float value = 0.0f, multiplier = 0.0f;
    RotateAround rotateAround = RotateAround::Z;
    bool operator==(const Shown&) const = default;
  };
  // Run-time state; a copy starts afresh.
  struct State {
    Shown shown[4];  // rPMDial, speedDial, fuelDial, heatDial
    bool valid[4] = {false, false, false, false};

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  void Show(int index, Dial& dial, float value);
  // Whether a camera may see the needles this frame. The usual rig (the board right under the
  // vehicle, each needle's pivot right under the board, all unscaled, no value texts) keeps
  // every needle within the board's distance, its pivot's and a needle's length of the
  // vehicle's origin, asked of the vehicle's answer for the frame that its wheels share. Any
  // other rig counts as seen.
  bool NeedlesMayShow(DVS_CarControllerV4& vehicle);
  static constexpr float kNeedleLength = 0.5f;  // m: the most a needle reaches from its pivot

  State state;
};

inline constexpr std::string_view kRotateAroundNames[] = {"X", "Y", "Z"};
constexpr std::span<const std::string_view> EnumNames(DVS_DashboardObjects::RotateAround) { return kRotateAroundNames; }

}  // namespace cw
