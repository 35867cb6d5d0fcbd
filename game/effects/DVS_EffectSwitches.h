#pragma once
// The few facts of a vehicle that its lamps, mirrors and exhaust act on: the light switches,
// braking and reversing, the indicators, whether the player has it under control, and the
// engine's state for the smoke and the flames. They are read here once a frame for the whole
// vehicle (after its controller's step, before its effects), so that an effect with nothing
// left to do can idle out of the frame: it rests here with the facts it follows, and the
// first frame one of them changes wakes it in time to act on it in that frame.

#include <cstdint>
#include <vector>

#include "game/vehicle/DVS_Core.h"

namespace cw {

class DVS_EffectSwitches final : public DVS_Core {
  CW_COMPONENT(DVS_EffectSwitches)

 public:
  // The thresholds at which the effects change what they show.
  static constexpr float kBrakeLitInput = 0.1f;        // brake lamps light from this pedal
  static constexpr float kSmokeBelowKmh = 20.0f;       // faster, the smoke is blown away unseen
  static constexpr float kThickSmokeThrottle = 0.35f;  // above it the smoke thickens
  // At or above it a back-fire's clock restarts; at or below it, a back-fire may burn.
  static constexpr float kFlameThrottle = 0.25f;
  static constexpr float kBoostFlameInput = 0.75f;   // boost at or above it burns blue
  static constexpr float kBackFireLowRpm = 5000.0f;  // the band a lifted throttle back-fires in
  static constexpr float kBackFireHighRpm = 5500.0f;

  // One bit a fact.
  enum Fact : uint32_t {
    kLowBeam = 1u << 0,
    kHighBeam = 1u << 1,
    kInterior = 1u << 2,
    kBraking = 1u << 3,       // brake input at kBrakeLitInput or more
    kReversing = 1u << 4,     // direction -1
    kIndicators = 3u << 5,    // two bits: the indicators' switch
    kUnderControl = 1u << 7,  // see UnderPlayersControl
    kEngineRunning = 1u << 8,
    kSmokeSpeed = 1u << 9,        // below kSmokeBelowKmh
    kThickSmoke = 1u << 10,       // throttle above kThickSmokeThrottle
    kFlameClockReset = 1u << 11,  // throttle at or above kFlameThrottle
    kThrottleLifted = 1u << 12,   // throttle at or below kFlameThrottle
    kBoost = 1u << 13,            // boost at or above kBoostFlameInput
    kBackFireBand = 1u << 14,     // exhaust flames on and the engine in the back-fire band
  };

  static uint32_t Read(const DVS_CarControllerV4& vehicle);
  // The scene's player vehicle, taking the driver's input, not driven by an AI (whose
  // vehicles keep canControl on).
  static bool UnderPlayersControl(const DVS_CarControllerV4& vehicle);
  // The vehicle's switches, made on its object on first use.
  static DVS_EffectSwitches* Of(DVS_CarControllerV4& vehicle);

  // Idles `effect` until one of the facts in `follows` changes. It stays awake (false)
  // before the first read, or when the facts it has just acted on are not those read this
  // frame (they changed after the read). `holdsIndicatorTimer`: a dark indicator lamp, which
  // resets its vehicle's indicator timer every frame; that is done here while it rests.
  bool Rest(Component& effect, uint32_t follows, bool holdsIndicatorTimer = false);
  // Takes a resting effect off the list: it was woken otherwise, or disabled.
  void Forget(const Component& effect);
  size_t restingCount() const { return state.resting.size(); }

  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override {}

 private:
  struct Resting {
    Ptr<Component> effect;
    uint32_t follows = 0;
    bool holdsIndicatorTimer = false;
  };
  // Run-time state; a copy starts afresh.
  struct State {
    std::vector<Resting> resting;
    uint32_t seen = 0;  // the facts as read this frame
    bool read = false;
    int timerHolders = 0;

    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
  };
  void WakeAll();

  State state;
};

}  // namespace cw
