#pragma once
// The one place where the player's driving input is gathered: every frame it fills `inputs`
// from the action maps of "DVS_InputActions" or, with the on-screen controls enabled, from
// their record; the player's discrete commands come out as the static events below, to which
// vehicles, the camera and the scene manager subscribe.
//
// The action maps are read through one process-wide DVS_InputActionsWrapper, built and enabled
// on the first gather and kept until the process ends. Its command callbacks only raise the
// static events, so they outlive the manager that attached them and are attached once.
//
// Every scheme's bindings are live at once (keyboard and mouse, gamepad, wheel, VR
// controllers): whichever device the player touches drives the actions. The on-screen
// controls, which sit above this library, hand their record in through SetMobileRecord;
// while they are enabled the keyboard and pads still drive beside them.

#include "engine/core/Event.h"
#include "game/controls/DVS_Inputs.h"
#include "game/vehicle/DVS_Singleton.h"

namespace cw {

class DVS_InputActionsWrapper;

class DVS_InputManager final : public DVS_Singleton<DVS_InputManager> {
  CW_COMPONENT(DVS_InputManager)

 public:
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

  // The on-screen controls' own record (process-wide); the driving values are copied from it
  // while the mobile controls are enabled. Null: nothing is copied.
  static void SetMobileRecord(const DVS_Inputs* record) { mobileRecord = record; }

  // The shared actions wrapper: null before the first gather, and for good when its build
  // failed (the error is in the log).
  static DVS_InputActionsWrapper* Actions() { return actions; }

  // The per-frame gather.
  void ReadInputs();

  void Awake() override;
  void Update() override { ReadInputs(); }
  void VisitFields(FieldVisitor& v) override;

  // Raises a command event only when someone listens.
  template <class... Args>
  static void Raise(Event<Args...>& event, Args... args) {
    if (event.listenerCount() > 0) event.Invoke(args...);
  }

 private:
  static void BuildActions();
  // The driving values while the on-screen controls are enabled: theirs merged with the
  // action maps' (given; 0 without the maps).
  void CopyDriving(const DVS_Inputs& screen, float throttle, float brake, float steer, float handbrake, float boost);

  static inline DVS_InputActionsWrapper* actions = nullptr;
  static inline bool actionsTried = false;
  static inline const DVS_Inputs* mobileRecord = nullptr;
};

}  // namespace cw
