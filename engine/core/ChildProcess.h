#pragma once
// Starting another program (the desktop's address opener) from the game without waiting for
// it. The game never blocks on it, the program holds none of the game's files, and it never
// lingers as a zombie once it ends.

#include <string>
#include <vector>

namespace cw {

// Starts `arguments[0]` (looked up on PATH, no shell) with the rest as its arguments and
// returns at once. The program inherits only standard input, output and error; a small
// thread of its own waits for it to end and reaps it. False with the reason in `error` when
// the program cannot be started.
bool StartDetached(const std::vector<std::string>& arguments, std::string& error);

}  // namespace cw
