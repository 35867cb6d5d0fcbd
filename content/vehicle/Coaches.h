#pragma once
// The vehicle templates: the three coaches of the garage (a city bus, an intercity coach and
// a three-axle touring coach) and the small car of the first story level, built from the
// figures of real vehicles of their kind. A template is made in the running engine on first
// use and kept there; scenes instantiate copies of it.

#include <string_view>

namespace cw {
class GameObject;
}

namespace cw::content {

enum class VehicleKind { CityBus = 0, IntercityCoach = 1, TouringCoach = 2, SmallCar = 3 };
inline constexpr int kVehicleKindCount = 4;
inline constexpr int kGarageCoachCount = 3;  // the garage's coaches are kinds 0..2, by garage index

// The figures a template is built from (metres, kilograms, N·m, rpm, km/h, degrees).
struct VehicleFigures {
  std::string_view name;
  // Body.
  float mass, length, width, height, groundClearance;
  float wheelbase, frontOverhang, track;
  float tagAxleBehind;  // > 0: a third (tag) axle this far behind the drive axle
  float comHeight, comForward;  // centre of mass above the ground, ahead of the body's middle
  float drag, angularDrag;
  // Tyres and suspension, per wheel.
  float wheelRadius, wheelWidth;
  float spring, damper, suspensionDistance, targetPosition;
  // Engine and gearbox.
  float maxEngineTorque, maxEngineTorqueAtRPM, minEngineRPM, maxEngineRPM;
  float ratios[8];
  int gearCount;
  float finalRatio, gearShiftUpRPM, gearShiftDownRPM, gearShiftingDelay;
  float topSpeed;  // governed, km/h
  // Brakes and steering.
  float brakeTorque, steerAngle, antiRoll;
  bool frontWheelDrive;
  bool useGlobalBehavior;  // false: keeps its own handling, whatever preset is in force
};

const VehicleFigures& FiguresOf(VehicleKind kind);

// The template of one vehicle kind, made on first use in the running engine.
GameObject* VehicleTemplate(VehicleKind kind);
// The garage coach of that index; indexes outside the roster give coach 0.
GameObject* GarageCoachTemplate(int garageIndex);

}  // namespace cw::content
