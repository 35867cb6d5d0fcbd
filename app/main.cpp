// Cobbleway: a city coach driving game.

#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

// Exits with 2 when the arguments do not parse, with reason and usage on stderr, and with 0 after
// help on stdout; otherwise the game's Run gives the code.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  std::optional<cw::app::Options> options = cw::app::ParseOptions(arguments, error);
  if (!options) {
    std::fprintf(stderr, "cobbleway: %s\n%s", error.c_str(), cw::app::UsageText());
    return 2;
  }
  if (options->help) {
    std::fputs(cw::app::UsageText(), stdout);
    return 0;
  }
  cw::app::Game game(std::move(*options));
  return game.Run();
}
