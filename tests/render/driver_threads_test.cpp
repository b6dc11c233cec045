// LeakSanitizer's check at exit stops every thread of the process from a tracer thread and reads their
// stacks and registers. Mesa's software rasteriser starts one worker thread per core with the first GL
// context and tears them down from its own exit handlers, so under load the tracer could meet a thread
// that was going away and die of it ("Tracer caught signal 11"), failing a test that leaked nothing.
// gl_leak_guard.cpp therefore has the driver draw on the calling thread; this holds it to that.
#include <dirent.h>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"

#include "tests/support/EngineFixture.h"

namespace {

std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* task = readdir(tasks)) {
            if (task->d_name[0] == '.') continue;
            std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            names.push_back(name);
        }
        closedir(tasks);
    }
    return names;
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST(GlDriver, DrawsWithoutThreadsOfItsOwnSoTheLeakCheckAtExitIsReliable) {
    if (!engine::Window::VideoAvailable()) GTEST_SKIP() << "no display: run the render tests under xvfb-run";
    testing_support::EngineFixture fx;
    const auto before = ThreadNames();
    engine::WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    auto window = engine::Window::Open(options);
    ASSERT_TRUE(window.ok()) << window.error();
    auto renderer = engine::Renderer::Create(*window.value());
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    for (int frame = 0; frame < 3; ++frame) renderer.value()->RenderScene(fx.scene());
    const auto during = ThreadNames();
    EXPECT_EQ(during.size(), before.size())
        << "before: " << Join(before) << "\nwhile drawing: " << Join(during);
}

}  // namespace
