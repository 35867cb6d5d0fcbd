#pragma once
// The drivetrain model: engine speed, clutch, gearbox and the torque they send to the wheels,
// as plain functions over numbers. The controller's physics step gathers the numbers from the
// vehicle and writes the results back (DVS_CarControllerV4_Drivetrain.cpp); sounds and other
// side effects stay there. Keeping the model here lets it be tested, and reasoned about, as a
// table of cases without a world.
//
// Units: engine and wheel speeds in rpm, road speeds in km/h, torques in N·m, times in
// seconds; pedals and the clutch run 0..1 (clutch 1 = pressed, no drive).

namespace cw::drivetrain {

// Highest gear count with a ratio table.
inline constexpr int kMaxGears = 8;
// The rev limiter cuts the throttle from this share of the highest engine speed.
inline constexpr float kRevLimitShare = 0.985f;
// Reverse runs on the first gear's ratio and is cut at this share of that gear's top speed.
inline constexpr float kReverseSpeedShare = 0.65f;
// Below this road speed (km/h) the engine idles at its lowest speed rather than stalling.
inline constexpr float kIdleBelowKmh = 15.0f;

// ---- Gearing ----

// The ratio of gear `index` (0 = first) of a box with `gearCount` gears (1..kMaxGears); 0
// outside the table.
float GearRatio(int gearCount, int index);

// Road speed (km/h) at the highest engine speed in the top gear, on wheels of `wheelRadiusM`.
float TopSpeedKmh(float wheelRadiusM, float maxEngineRPM, float topGearRatio, float finalRatio);

// Top road speed (km/h) of a gear, from the top gear's ratio and top speed: a gear with twice
// the ratio reaches half the speed. Whole km/h, as the gear table stores it.
int GearTopSpeedKmh(float topGearRatio, float topSpeedKmh, float gearRatio);

// ---- Engine speed ----

// The engine speed (rpm) the engine heads for. With the clutch engaged (0) it follows the
// powered wheels through the gearing; pressed (1) it follows the throttle between its idle
// (below kIdleBelowKmh) and its highest speed. No fuel, no speed.
float EngineSpeedTarget(float fuelInput, float throttleInput, float clutchInput, float speedKmh,
                        float minEngineRPM, float maxEngineRPM, float meanWheelRPM, float finalRatio,
                        float gearRatio);

// How long (s) the engine takes to reach its target. `engineInertiaS` is a smoothing time, not
// a moment of inertia: a pressed clutch slows the engine's response by up to a fifth; toward
// its highest speed it answers up to a quarter quicker, less so once the clutch is past three
// quarters pressed, and not at all fully pressed.
float EngineSmoothTime(float engineInertiaS, float clutchInput, float engineRPM, float maxEngineRPM);

struct EngineSpeed {
  float raw = 0.0f;    // rpm, the undelayed value
  float shown = 0.0f;  // rpm, what the dashboard and sounds read
};

// One step of the engine speed: the raw value takes a critically damped step toward the target
// (the smoothing restarts from rest each step, so it moves slower than the smoothing time
// suggests), kept within 0 and 500 rpm above the highest speed; the shown value follows the raw
// one, slower while the clutch is pressed.
EngineSpeed StepEngineSpeed(EngineSpeed now, float targetRPM, float smoothTimeS, float clutchInput,
                            float maxEngineRPM, float dtS);

// The rev limiter: true when the throttle is cut.
bool RevLimiterCuts(float engineRPM, float maxEngineRPM);

// ---- Torque at the wheels ----

// Drive torque (N·m) for each powered wheel, before that wheel's own multiplier: the engine's
// torque at its present speed through the gear and final drive, less what the clutch slips,
// with the boost on top, shared among the powered wheels. `direction` is 1 forward, -1 in
// reverse, 0 in neutral.
float WheelDriveTorque(float throttleInput, int direction, float clutchInput, float boostInput, float finalRatio,
                       float engineTorqueNm, float gearRatio, int poweredWheels);

// Whether a powered wheel gets no drive this step: the engine is off, the vehicle is at its
// speed cap or its gearing's top speed, the wheel's rim turns faster than the gear allows, or,
// in reverse, faster than kReverseSpeedShare of the first gear's top. `gearTopKmh` < 0 means
// the gear in is not in the table: then only the engine and the speed caps count.
bool DriveTorqueCut(bool engineRunning, bool limitMaxSpeed, float limitMaxSpeedAtKmh, float speedKmh,
                    float maxSpeedKmh, int currentGear, int direction, float gearTopKmh, float rimSpeedKmh);

// ---- Automatic clutch ----

// Where the automatic clutch heads. Past first gear it opens only while a change is under way.
// In first gear, once the throttle has been held (`launched` ≥ 0.25), the throttle sets how hard
// it bites while pulling away, down to `clutchInertia` (a clutch opening, 0..1, not an inertia),
// and it closes as the wheels come up to speed; `meanWheelRPM` is measured against the first
// gear's top speed taken as a number, so this closes at walking pace. Before the launch it
// opens as 1 / speed, fully at a standstill.
float AutomaticClutchTarget(int currentGear, bool changingGear, float launched, float throttleInput,
                            float meanWheelRPM, float firstGearTopKmh, float speedKmh, float clutchInertia);

// One step of the automatic clutch toward its target, at 20 per second; held fully open
// (`heldOpen`: rev limiter, handbrake or neutral).
float StepClutch(float clutchInput, float targetClutch, bool heldOpen, float dtS);

// ---- Automatic gearbox ----

struct ShiftInput {
  int currentGear = 0;           // index, 0 = first
  int gearCount = 0;
  int direction = 1;             // 1 forward, -1 reverse, 0 neutral
  bool ready = true;             // no change under way and the last one has settled
  float speedKmh = 0.0f;
  float engineRPM = 0.0f;
  float upSpeedKmh = 0.0f;       // this gear's speed for the next gear
  float downSpeedKmh = 0.0f;     // the previous gear's speed for the next gear (unused in first)
  float shiftUpRPM = 0.0f;
  float shiftDownRPM = 0.0f;
};

// The gear the automatic box changes to, or the current gear to stay. Up once the road speed
// has reached the gear's up-shift speed and the engine its up-shift speed (forward only); down
// once the road speed has fallen below the previous gear's up-shift speed and the engine to its
// down-shift speed (not in reverse).
int AutomaticShift(const ShiftInput& in);

// ---- Consumables ----

// Fuel (litres) left after a step: burnt in proportion to engine speed, kept within the tank.
float FuelAfterStep(float fuelTankL, float tankCapacityL, float engineRPM, float consumptionRate, float dtS);

// Engine temperature (°C) after a step: warmed with engine speed, cooled by the water above its
// threshold and always a little by the air, kept within 15 and 120.
float EngineHeatAfterStep(float engineHeatC, float engineRPM, float heatRate, float coolRate,
                          float coolingWaterThresholdC, float dtS);

// Turbo boost (0..30) after a step toward the level full throttle and engine speed ask for.
float TurboBoostAfterStep(float turboBoost, float throttleInput, float engineRPM, float maxEngineRPM, float dtS);

}  // namespace cw::drivetrain
