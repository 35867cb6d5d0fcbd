#pragma once
// The vehicle templates: the three coaches of the garage (a city bus, an intercity coach and
// a three-axle touring coach), the small car of the first story level and the delivery van of
// the city's traffic, built from the
// figures of real vehicles of their kind. A template is made in the running engine on first
// use and kept there; scenes instantiate copies of it.

#include <string_view>

namespace cw {
class GameObject;
}

namespace cw::content {

enum class VehicleKind { CityBus = 0, IntercityCoach = 1, TouringCoach = 2, SmallCar = 3, Van = 4 };
inline constexpr int kVehicleKindCount = 5;
inline constexpr int kGarageCoachCount = 3;  // the garage's coaches are kinds 0..2, by garage index

// The figures a template is built from, by name and with their units.
struct VehicleFigures {
  std::string_view name;

  // Body.
  float massKg = 0.0f;
  float lengthM = 0.0f;
  float widthM = 0.0f;
  float heightM = 0.0f;           // of the body box, above its ground clearance
  float groundClearanceM = 0.0f;  // underside of the body above the ground
  float wheelbaseM = 0.0f;        // front axle to drive axle
  float frontOverhangM = 0.0f;    // body front to front axle
  float trackM = 0.0f;            // between the tyre centres of an axle
  float tagAxleBehindM = 0.0f;    // > 0: a third (tag) axle this far behind the drive axle
  float comHeightM = 0.0f;        // centre of mass above the ground
  float comForwardM = 0.0f;       // centre of mass ahead of the body's middle
  float drag = 0.0f;              // rigid-body linear drag, 1/s
  float angularDrag = 0.0f;       // rigid-body angular drag, 1/s

  // Tyres and suspension, per wheel.
  float wheelRadiusM = 0.0f;
  float wheelWidthM = 0.0f;
  float springNPerM = 0.0f;
  float damperNsPerM = 0.0f;
  float suspensionDistanceM = 0.0f;  // travel
  float targetPosition = 0.0f;       // spring's rest point: 0 fully extended .. 1 fully compressed

  // Engine and gearbox.
  float maxEngineTorqueNm = 0.0f;
  float maxEngineTorqueAtRPM = 0.0f;
  float minEngineRPM = 0.0f;  // idle
  float maxEngineRPM = 0.0f;  // governed
  float ratios[8] = {};       // first gear first; gearCount of them are used
  int gearCount = 0;
  float finalRatio = 0.0f;
  float gearShiftUpRPM = 0.0f;
  float gearShiftDownRPM = 0.0f;
  float gearShiftingDelayS = 0.0f;
  float topSpeedKmh = 0.0f;  // governed; 0: no cap

  // Brakes and steering.
  float brakeTorqueNm = 0.0f;  // per wheel at full brake
  float steerAngleDeg = 0.0f;  // lock of the front wheels at full steer
  float antiRollN = 0.0f;      // newtons per full suspension travel of difference across an axle
  bool frontWheelDrive = false;
  bool useGlobalBehavior = false;  // false: keeps its own handling, whatever preset is in force
};

const VehicleFigures& FiguresOf(VehicleKind kind);

// The template of one vehicle kind, made on first use in the running engine.
GameObject* VehicleTemplate(VehicleKind kind);
// The garage coach of that index; indexes outside the roster give coach 0.
GameObject* GarageCoachTemplate(int garageIndex);

}  // namespace cw::content
