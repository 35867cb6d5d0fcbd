#pragma once
// Tyre and suspension sounds, synthesized from filtered noise (no recorded samples ship).

#include <memory>
#include <string_view>

namespace cw {
class AudioClip;
}

namespace cw::content {

inline constexpr std::string_view kSkidAsphaltClipPath = "DVS Assets/Sounds/Skid Asphalt";
inline constexpr std::string_view kSkidOffroadClipPath = "DVS Assets/Sounds/Skid Offroad";
inline constexpr std::string_view kBumpClipPath = "DVS Assets/Sounds/Bump";
inline constexpr std::string_view kWheelDeflateClipPath = "DVS Assets/Sounds/Wheel Deflate";
inline constexpr std::string_view kWheelInflateClipPath = "DVS Assets/Sounds/Wheel Inflate";
inline constexpr std::string_view kWheelFlatClipPath = "DVS Assets/Sounds/Wheel Flat";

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

void RegisterVehicleSounds();

}  // namespace cw::content
