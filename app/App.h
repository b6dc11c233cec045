#pragma once

namespace hordeway {

/// The whole program behind main(): parses the command line, runs the game, returns the exit code
/// (0 success, 1 a failure with a message, 2 a bad command line).
int RunApp(int argc, char** argv);

}  // namespace hordeway
