#pragma once
// The particle effects every vehicle shares: sparks thrown at a hard contact and the finer
// sparks of a body scraping along a wall. Both are short, non-looping bursts of hot colours
// that fall under gravity; the vehicle pools copies and replays them.

#include <string_view>

namespace cw {
class GameObject;
}

namespace cw::content {

inline constexpr std::string_view kContactParticlesName = "Contact Sparks";
inline constexpr std::string_view kScratchParticlesName = "Scratch Sparks";

// The templates in the running engine, made on first use there (null without an engine).
GameObject* ContactParticlesTemplate();
GameObject* ScratchParticlesTemplate();

}  // namespace cw::content
