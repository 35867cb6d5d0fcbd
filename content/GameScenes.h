#pragma once
// Registers every scene of the game, with its builder and build index, in the catalogue.

namespace cw::content {

void RegisterGameScenes();

}  // namespace cw::content
