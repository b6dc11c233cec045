// The render tests' exit-time leak check: it must not crash on how the GL driver's libraries keep their
// per-thread data, must not take what only thread-local data holds for a leak, and must still report a
// leak of ours in a process that opened a GL window. Each case runs in a child, since the check runs at
// exit.
#if defined(__SANITIZE_ADDRESS__)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <future>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Window.h"

namespace {

constexpr std::uintptr_t kPage = 4096;
// Where the sanitizer runtime of this toolchain takes a thread-local block for an old glibc's layout.
constexpr std::uintptr_t kMisreadOffset = 16;
// Each attempt is a new thread with a new block; one usually suffices.
constexpr int kAttempts = 20;
constexpr std::size_t kProbeBlockSize = 24;  // the size of the probe library's thread-local data

using ProbeBlock = char* (*)();

ProbeBlock LoadProbe() {
    void* library = dlopen(HORDEWAY_TLS_PROBE, RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "cannot load the probe library %s: %s\n", HORDEWAY_TLS_PROBE, dlerror());
        std::_Exit(2);
    }
    auto probe = reinterpret_cast<ProbeBlock>(dlsym(library, "HordewayTlsProbeBlock"));
    if (!probe) {
        std::fprintf(stderr, "the probe library has no HordewayTlsProbeBlock: %s\n", dlerror());
        std::_Exit(2);
    }
    return probe;
}

// On a new thread: allocate blocks of the probe's size until the next one would start 16 bytes into a
// page, then make glibc allocate the thread's probe block. True when it landed there; the thread then
// stays alive, holding its block, through the exit-time leak check.
void PlaceProbeBlock(ProbeBlock probe, std::promise<bool> placed) {
    std::vector<void*> spacers;
    spacers.reserve(2 * kPage);
    spacers.push_back(std::malloc(kProbeBlockSize));
    spacers.push_back(std::malloc(kProbeBlockSize));
    const std::intptr_t stride = static_cast<char*>(spacers[1]) - static_cast<char*>(spacers[0]);
    while (spacers.size() < spacers.capacity() &&
           (reinterpret_cast<std::uintptr_t>(spacers.back()) + stride) % kPage != kMisreadOffset) {
        spacers.push_back(std::malloc(kProbeBlockSize));
    }
    if (reinterpret_cast<std::uintptr_t>(probe()) % kPage == kMisreadOffset) {
        placed.set_value(true);
        for (;;) pause();
    }
    for (void* p : spacers) std::free(p);
    placed.set_value(false);
}

[[noreturn]] void ExitWithAProbeBlockMisreadable() {
    const ProbeBlock probe = LoadProbe();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::promise<bool> placed;
        std::future<bool> result = placed.get_future();
        std::thread(PlaceProbeBlock, probe, std::move(placed)).detach();
        if (result.get()) {
            std::fprintf(stderr, "probe block placed 16 bytes into a page\n");
            std::exit(0);  // the exit-time leak check now scans that thread
        }
    }
    std::fprintf(stderr, "could not place the probe block 16 bytes into a page in %d attempts\n", kAttempts);
    std::_Exit(3);
}

thread_local void* t_heldByStaticTls = nullptr;

// Not inlined, so that once it returns no copy of the pointers is left in its caller's frame.
[[gnu::noinline]] void HoldBlocksOnlyFromThreadLocals(ProbeBlock probe) {
    t_heldByStaticTls = new char[64];
    void* held = new char[64];
    std::memcpy(probe(), &held, sizeof held);
}

// On a thread that stays alive through the check: the main thread's static TLS sits where the check
// scans it as a global anyway.
[[noreturn]] void ExitHoldingBlocksOnlyFromThreadLocals() {
    const ProbeBlock probe = LoadProbe();
    std::promise<void> holding;
    std::future<void> held = holding.get_future();
    std::thread([probe, &holding] {
        HoldBlocksOnlyFromThreadLocals(probe);
        holding.set_value();
        for (;;) pause();
    }).detach();
    held.get();
    std::exit(0);
}

void* volatile g_leakSink = nullptr;

// On a thread that has ended by the time of the check, so no stale copy of a pointer keeps a block alive.
void LeakBlocksOfOurs() {
    std::thread([] {
        for (int i = 0; i < 8; ++i) g_leakSink = new char[64];
        g_leakSink = nullptr;
    }).join();
}

[[noreturn]] void ExitLeakingAfterAWindow() {
    engine::WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    auto window = engine::Window::Open(options);
    if (!window) {
        std::fprintf(stderr, "%s\n", window.error().c_str());
        std::_Exit(2);
    }
    (*window)->SwapBuffers();
    window->reset();
    LeakBlocksOfOurs();
    std::exit(0);
}

bool ExitedCleanly(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
bool DidNotExitCleanly(int status) {
    return !ExitedCleanly(status);
}

class LeakCheckAtExit : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LeakCheckAtExit, SurvivesAThreadLocalBlockThatStartsSixteenBytesIntoAPage) {
    EXPECT_EXIT(ExitWithAProbeBlockMisreadable(), ExitedCleanly, "probe block placed 16 bytes into a page");
}

TEST_F(LeakCheckAtExit, BlocksHeldOnlyFromThreadLocalDataAreNotLeaks) {
    EXPECT_EXIT(ExitHoldingBlocksOnlyFromThreadLocals(), ExitedCleanly, "");
}

TEST_F(LeakCheckAtExit, StillReportsOurLeaksOnceTheGlStackIsLoaded) {
    if (!engine::Window::VideoAvailable()) GTEST_SKIP() << "no display: run the render tests under xvfb-run";
    EXPECT_EXIT(ExitLeakingAfterAWindow(), DidNotExitCleanly, "detected memory leaks");
}

}  // namespace

#endif
