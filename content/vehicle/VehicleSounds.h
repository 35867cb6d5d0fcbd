#pragma once
// The vehicle sounds, synthesized (no recorded samples ship): engine loops per engine voice,
// engine start, gear shifts, reverse whine, wind, brakes, crashes, turbo, nitrous, blow-off,
// exhaust pops, the indicator tick, and the tyre and suspension sounds. Each clip's samples
// are made once per run and kept; every registered path hands out its own clip built from
// them, so registering again (a fresh set of assets) costs a copy, not a new synthesis.
// Loops hold a whole number of periods of everything in them, so they repeat without a seam.

#include <array>
#include <memory>
#include <string_view>

namespace cw {
class AudioClip;
class DVS_CarControllerV4;
}  // namespace cw

namespace cw::content {

inline constexpr int kVehicleSoundRate = 22050;  // samples a second of every vehicle clip

// Tyres and suspension.
inline constexpr std::string_view kSkidAsphaltClipPath = "DVS Assets/Sounds/Skid Asphalt";
inline constexpr std::string_view kSkidOffroadClipPath = "DVS Assets/Sounds/Skid Offroad";
inline constexpr std::string_view kBumpClipPath = "DVS Assets/Sounds/Bump";
inline constexpr std::string_view kWheelDeflateClipPath = "DVS Assets/Sounds/Wheel Deflate";
inline constexpr std::string_view kWheelInflateClipPath = "DVS Assets/Sounds/Wheel Inflate";
inline constexpr std::string_view kWheelFlatClipPath = "DVS Assets/Sounds/Wheel Flat";

// Shared by every vehicle (the settings hold them).
inline constexpr std::array<std::string_view, 3> kGearShiftClipPaths = {
    "DVS Assets/Sounds/Gear Shift 1", "DVS Assets/Sounds/Gear Shift 2", "DVS Assets/Sounds/Gear Shift Air"};
inline constexpr std::array<std::string_view, 3> kCrashClipPaths = {
    "DVS Assets/Sounds/Crash Heavy", "DVS Assets/Sounds/Crash Metal", "DVS Assets/Sounds/Crash Light"};
inline constexpr std::array<std::string_view, 2> kBlowOffClipPaths = {"DVS Assets/Sounds/Blow Off",
                                                                      "DVS Assets/Sounds/Blow Off Flutter"};
inline constexpr std::array<std::string_view, 2> kExhaustPopClipPaths = {"DVS Assets/Sounds/Exhaust Pop 1",
                                                                         "DVS Assets/Sounds/Exhaust Pop 2"};
inline constexpr std::string_view kReverseClipPath = "DVS Assets/Sounds/Reverse Whine";
inline constexpr std::string_view kWindClipPath = "DVS Assets/Sounds/Wind";
inline constexpr std::string_view kBrakeClipPath = "DVS Assets/Sounds/Brake";
inline constexpr std::string_view kTurboClipPath = "DVS Assets/Sounds/Turbo";
inline constexpr std::string_view kNitrousClipPath = "DVS Assets/Sounds/Nitrous";
inline constexpr std::string_view kIndicatorClipPath = "DVS Assets/Sounds/Indicator";

// The engine of each kind of vehicle: firing frequency, clatter and timbre differ.
enum class EngineVoice {
  CityBusDiesel = 0,  // 6-cylinder city bus diesel, governed at 2,300 rpm
  CoachDiesel = 1,    // larger 6-cylinder coach diesel, deeper and slower
  SmallPetrol = 2,    // 4-cylinder petrol of a small car
};
inline constexpr int kEngineVoiceCount = 3;

// The clips of one voice, in the order of the controller's fields.
enum class EngineClip { Start = 0, Idle, Low, Medium, High, LowOff, MediumOff, HighOff };
inline constexpr int kEngineClipCount = 8;

// "DVS Assets/Sounds/Engine/<voice>/<clip>".
std::string_view EngineClipPath(EngineVoice voice, EngineClip clip);
// Every loop of a voice sounds the engine at this speed when played at pitch 1.
float EngineVoiceRecordedRPM(EngineVoice voice);
// Firings a second at the recorded speed (a four-stroke fires each cylinder every other turn).
float EngineVoiceFiringHz(EngineVoice voice);

// Gives the controller the voice's clips: three engine bands with their own off-throttle
// loops, idle and start. The pitch range is set so the loops play at the true engine speed
// (pitch 1 at the recorded speed), so call it after `maxEngineRPM` is set.
void ApplyEngineSounds(DVS_CarControllerV4& controller, EngineVoice voice);

// A fresh clip (built from the kept samples).
std::unique_ptr<AudioClip> SynthesizeEngineClip(EngineVoice voice, EngineClip clip);
// A looping tyre squeal: band-limited noise under a wavering tone.
std::unique_ptr<AudioClip> SynthesizeSkidAsphalt();
// A looping gravel rumble: low-passed noise with grit.
std::unique_ptr<AudioClip> SynthesizeSkidOffroad();
// A short low thump.
std::unique_ptr<AudioClip> SynthesizeBump();
// Air escaping: a hiss that fades out.
std::unique_ptr<AudioClip> SynthesizeWheelDeflate();
// Air going in: a hiss that swells and stops.
std::unique_ptr<AudioClip> SynthesizeWheelInflate();
// A looping flap of a flat tyre: a soft thud twice a loop.
std::unique_ptr<AudioClip> SynthesizeWheelFlat();

// Registers every vehicle clip under its path (built on first load).
void RegisterVehicleSounds();

}  // namespace cw::content
