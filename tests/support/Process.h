#pragma once
// Runs a program the way a user would from a shell, for the end-to-end tests.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;      // -1 when it did not exit normally
    int signal = 0;         // the signal that ended it, if any
    std::string output;     // stdout and stderr together
    bool timedOut = false;  // still running after the time allowed, and killed
};

/// Runs `argv` (argv[0] is the program path) to completion.
ProcessResult RunProcess(const std::vector<std::string>& argv);

/// Runs `argv` to completion or, for a program that might never stop, until `allowed` has passed; then
/// kills it and says so. A hang guard, not a speed goal: give it ample time.
ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::seconds allowed);

/// Starts `argv` without waiting; its output goes to /dev/null.
pid_t StartProcess(const std::vector<std::string>& argv);

}  // namespace testing_support
