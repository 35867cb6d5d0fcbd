/*
 * Packs a vehicle's state into one word of bits each frame and compares it with the previous word
 * to decide which idle effects to wake. Rest files an effect under the mask of facts it depends
 * on, and Update wakes those whose mask meets a changed bit. Rest succeeds only after an Update
 * has read the vehicle; WakeAll empties the list and returns to that unread state.
 */
#include "game/effects/DVS_EffectSwitches.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/vehicle/DVS_CarControllerV4.h"
#include "game/vehicle/DVS_SceneManager.h"

namespace cw {

CW_REGISTER_COMPONENT(DVS_EffectSwitches);

uint32_t DVS_EffectSwitches::Read(const DVS_CarControllerV4& v) {
  const auto bit = [](bool on, uint32_t fact) { return on ? fact : 0u; };
  // The indicator switch fills bits 5 and 6, so a value of 3 becomes 96. A throttle of exactly
  // 0.25 sets both kFlameClockReset and kThrottleLifted.
  return bit(v.lowBeamHeadLightsOn, kLowBeam) | bit(v.highBeamHeadLightsOn, kHighBeam) |
         bit(v.interiorLightsOn, kInterior) | bit(v.brakeInput >= kBrakeLitInput, kBraking) |
         bit(v.direction == -1, kReversing) | (static_cast<uint32_t>(v.indicatorsOn) << 5 & kIndicators) |
         bit(UnderPlayersControl(v), kUnderControl) | bit(v.engineRunning, kEngineRunning) |
         bit(v.speed < kSmokeBelowKmh, kSmokeSpeed) | bit(v.throttleInput > kThickSmokeThrottle, kThickSmoke) |
         bit(v.throttleInput >= kFlameThrottle, kFlameClockReset) |
         bit(v.throttleInput <= kFlameThrottle, kThrottleLifted) | bit(v.boostInput >= kBoostFlameInput, kBoost) |
         bit(v.useExhaustFlame && v.engineRPM >= kBackFireLowRpm && v.engineRPM <= kBackFireHighRpm, kBackFireBand);
}

bool DVS_EffectSwitches::UnderPlayersControl(const DVS_CarControllerV4& vehicle) {
  const DVS_SceneManager* manager = DVS_SceneManager::Existing();
  return vehicle.canControl && !vehicle.externalController && manager && manager->activePlayerVehicle.get() == &vehicle;
}

DVS_EffectSwitches* DVS_EffectSwitches::Of(DVS_CarControllerV4& vehicle) {
  if (auto* existing = vehicle.GetComponent<DVS_EffectSwitches>()) return existing;
  return vehicle.gameObject()->AddComponent<DVS_EffectSwitches>();
}

bool DVS_EffectSwitches::Rest(Component& effect, uint32_t follows, bool holdsIndicatorTimer) {
  const DVS_CarControllerV4* vehicle = CarController();
  // If a followed fact rose after the read and fell again before the next one, Update would see no
  // change and the effect would go on showing the raised state; so it may not rest now.
  if (!state.read || !vehicle || !isActiveAndEnabled() || ((Read(*vehicle) ^ state.seen) & follows) != 0) return false;
  Forget(effect);  // woken otherwise and resting again: one entry
  state.resting.push_back({&effect, follows, holdsIndicatorTimer});
  if (holdsIndicatorTimer) ++state.timerHolders;
  effect.IdleFrameHooks();
  return true;
}

void DVS_EffectSwitches::Forget(const Component& effect) {
  const auto it = std::find_if(state.resting.begin(), state.resting.end(),
                               [&](const Resting& r) { return r.effect.get() == &effect; });
  if (it == state.resting.end()) return;
  if (it->holdsIndicatorTimer) --state.timerHolders;
  state.resting.erase(it);
}

void DVS_EffectSwitches::Update() {
  DVS_CarControllerV4* vehicle = CarController();
  if (!vehicle) {  // gone: its effects look for themselves, as they do without one
    if (!state.resting.empty() || state.read) WakeAll();
    return;
  }
  const uint32_t now = Read(*vehicle);
  // The first read has nothing to compare with, so it counts as no change.
  const uint32_t changed = state.read ? now ^ state.seen : 0u;
  state.seen = now;
  state.read = true;
  if (changed) {
    // Woken in the order they came to rest, which keeps their order among themselves.
    size_t kept = 0;
    // Entries that stay slide forward over the woken ones: of A, B and C with only B woken, C
    // moves to slot 1 and the list shrinks to two.
    for (Resting& r : state.resting) {
      if (!(r.follows & changed)) {
        state.resting[kept++] = std::move(r);
        continue;
      }
      if (r.holdsIndicatorTimer) --state.timerHolders;
      if (Component* effect = r.effect.get()) effect->WakeFrameHooks();
    }
    state.resting.resize(kept);
  }
  if (state.timerHolders > 0 && vehicle->indicatorsOn == DVS_CarControllerV4::IndicatorsOn::Off) {
    vehicle->indicatorTimer = 0.0f;
  }
}

// Nobody would wake them any more.
void DVS_EffectSwitches::OnDisable() { WakeAll(); }

void DVS_EffectSwitches::WakeAll() {
  std::vector<Resting> resting;
  // The list is emptied before the waking starts, so a Forget made meanwhile finds nothing to
  // erase and cannot disturb the loop.
  resting.swap(state.resting);
  state.timerHolders = 0;
  for (const Resting& r : resting) {
    if (Component* effect = r.effect.get()) effect->WakeFrameHooks();
  }
  state.read = false;
}

}  // namespace cw
