/*
 * Starts programs with fork and execv, either collecting their output and end status or leaving
 * them running. RunProcess reads one pipe that carries both stdout and stderr until it closes or
 * the time is up, then waits for the child and records how it ended. StartProcess returns the pid
 * at once, and waiting for that child is left to the caller.
 */
#include "tests/support/Process.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {
// The pointers lead into the caller's strings, which must outlive the result. execv needs the null
// at the end.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}
}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv) {
    // Zero means no time limit: the poll is skipped and reads simply block.
    return RunProcess(argv, std::chrono::seconds::zero());
}

ProcessResult RunProcess(const std::vector<std::string>& argv, std::chrono::seconds allowed) {
    int pipefd[2];
    ProcessResult result;
    if (pipe(pipefd) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        dup2(pipefd[1], STDERR_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        auto args = ArgvOf(argv);
        execv(args[0], args.data());
        // Reached only when execv fails; 127 is the shell's code for a command not found. _exit
        // skips the exit handlers and buffers copied from the parent.
        _exit(127);
    }
    // While the parent held its own write end, read would never report the end of output.
    close(pipefd[1]);
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    char buffer[4096];
    for (;;) {
        if (allowed > std::chrono::seconds::zero()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd watch{pipefd[0], POLLIN, 0};
            // The deadline covers the whole run, so each wait gets only what remains: with 10 s
            // allowed and 4 s gone, poll waits at most 6 s.
            if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) == 0) {
                kill(pid, SIGKILL);
                result.timedOut = true;
                break;
            }
        }
        const ssize_t n = read(pipefd[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipefd[0]);
    int status = 0;
    // Also reaps a child that was just killed, whose result then carries SIGKILL and keeps
    // exitCode at -1.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

pid_t StartProcess(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        auto args = ArgvOf(argv);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

}  // namespace testing_support
