#pragma once
// The one place where the player's driving input is gathered: every frame it fills `inputs`
// from the action maps or, with the on-screen controls enabled, from their record; the
// player's discrete commands come out as the static events below, to which vehicles, the
// camera and the scene manager subscribe.
//
// It lives next to the vehicle code because the vehicle controller reads it; the action maps
// and the on-screen controls, which sit above, plug in through SetActionSource and
// SetMobileRecord.

#include "engine/core/Event.h"
#include "game/vehicle/DVS_Inputs.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class DVS_InputManager final : public DVS_Singleton<DVS_InputManager> {
  CW_COMPONENT(DVS_InputManager)

 public:
  // What reads the action maps: current values into the record. The source raises the
  // command events itself from its performed and canceled notifications.
  class ActionSource {
   public:
    virtual ~ActionSource() = default;
    // Called once, on the first gather of the process (build and enable the maps here).
    virtual void Build() {}
    // Throttle, brake, steer, handbrake, boost, clutch, orbit and scroll.
    virtual void Read(DVS_Inputs& inputs) = 0;
  };

  DVS_Inputs inputs;
  bool gyroUsed = false;

  static inline Event<> onStartStopEngine;
  static inline Event<> onLowBeamHeadlights;
  static inline Event<> onHighBeamHeadlights;
  static inline Event<> onChangeCamera;
  static inline Event<> onIndicatorLeft;
  static inline Event<> onIndicatorRight;
  static inline Event<> onIndicatorHazard;
  static inline Event<> onInteriorlights;
  static inline Event<> onGearShiftUp;
  static inline Event<> onGearShiftDown;
  static inline Event<bool> onNGear;
  static inline Event<bool> onSlowMotion;
  static inline Event<> onRecord;
  static inline Event<> onReplay;
  static inline Event<bool> onLookBack;
  static inline Event<> onTrailerDetach;

  // Process-wide: the action maps' reader (kept for the life of the process) and the
  // on-screen controls' own record. Either may be missing; then nothing is read from it.
  static void SetActionSource(ActionSource* source);
  static void SetMobileRecord(const DVS_Inputs* record) { mobileRecord = record; }

  // The per-frame gather.
  void ReadInputs();

  void Awake() override { Announce(this); }
  void Update() override { ReadInputs(); }
  void VisitFields(FieldVisitor& v) override;

  // Raises a command event only when someone listens.
  template <class... Args>
  static void Raise(Event<Args...>& event, Args... args) {
    if (event.listenerCount() > 0) event.Invoke(args...);
  }

 private:
  static inline ActionSource* actionSource = nullptr;
  static inline bool actionSourceBuilt = false;
  static inline const DVS_Inputs* mobileRecord = nullptr;
};

}  // namespace cw
