#pragma once
// The story city's time of day, chosen in the scene's settings: the day, or dusk with a low
// orange sun, a darkening sky and the player's head lamps switched on. It sets the sun and
// the sky when the scene wakes and again whenever the choice changes.

#include <span>
#include <string_view>

#include "engine/core/Component.h"

namespace cw {

class DVS_CarControllerV4;
class Light;

class CitySky final : public Component {
  CW_COMPONENT(CitySky)

 public:
  enum class Preset { Day = 0, Dusk = 1 };

  Preset preset = Preset::Day;
  float fogDensity = 0.0016f;  // of the day; dusk's haze is thicker
  Ptr<Light> sun;

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Apply();

  struct State {
    Preset applied = Preset::Day;
    bool any = false;
    Ptr<DVS_CarControllerV4> litVehicle;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  State state;
};

inline constexpr std::string_view kCitySkyPresetNames[] = {"Day", "Dusk"};
constexpr std::span<const std::string_view> EnumNames(CitySky::Preset) { return kCitySkyPresetNames; }

}  // namespace cw
