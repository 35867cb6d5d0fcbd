#pragma once
// A braking zone before a junction or a bend: an AI driver nearer than `distance` and faster
// than `targetSpeed` brakes fully. Its volume is a trigger, so the obstacle rays pass through.
// The zone also knows which vehicles are inside its volume, so that drivers who yield at
// junctions wait for it to clear.

#include <vector>

#include "game/vehicle/DVS_Core.h"

namespace cw {

class Collider;

class DVS_AIBrakeZone final : public DVS_Core {
  CW_COMPONENT(DVS_AIBrakeZone)

 public:
  float targetSpeed = 50.0f;  // km/h
  float distance = 100.0f;    // metres from the zone's centre at which it starts to hold

  // Whether `vehicle` / a vehicle other than `self` is inside the volume now.
  bool Holds(const DVS_CarControllerV4* vehicle) const;
  bool HoldsOtherThan(const DVS_CarControllerV4* self) const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The vehicles inside, with how many of their colliders are; a copy starts empty.
  struct Inside {
    Ptr<DVS_CarControllerV4> vehicle;
    int colliders = 0;
  };
  struct Occupancy {
    std::vector<Inside> inside;
    Occupancy() = default;
    Occupancy(const Occupancy&) {}
    Occupancy& operator=(const Occupancy&) { return *this; }
  };
  Occupancy occupancy;
};

}  // namespace cw
