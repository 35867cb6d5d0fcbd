#pragma once
// The addresses the menus open, fixed by the build. Change them here and nowhere else.

#include <string_view>

namespace cw::menus {

// The game's own store page: shared by the share button and opened by "rate".
inline constexpr std::string_view kStorePage = "https://store.cobbleway.example/app/cobbleway";
// The studio's page on the store ("more games").
inline constexpr std::string_view kDeveloperPage = "https://store.cobbleway.example/developer/cobbleway-studio";
inline constexpr std::string_view kPrivacyPolicyPage = "https://cobbleway.example/privacy";
// The studio's other game, promoted from the mode menu.
inline constexpr std::string_view kPromotedGamePage = "https://store.cobbleway.example/app/cobbleway-trucks";

// The title of a shared text.
inline constexpr std::string_view kShareTitle = "Cobbleway";

}  // namespace cw::menus
