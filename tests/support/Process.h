#pragma once
// Runs a program the way a user would from a shell, for the end-to-end tests.
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exitCode = -1;   // -1 when it did not exit normally
    int signal = 0;      // the signal that ended it, if any
    std::string output;  // stdout and stderr together
};

/// Runs `argv` (argv[0] is the program path) to completion.
ProcessResult RunProcess(const std::vector<std::string>& argv);

/// Starts `argv` without waiting; its output goes to /dev/null.
pid_t StartProcess(const std::vector<std::string>& argv);

}  // namespace testing_support
