// The GL driver draws on the calling thread and starts no threads of its own (gl_leak_guard.cpp turns
// Mesa's rasteriser workers and shader-cache thread off), so LeakSanitizer's tracer at exit meets only
// the test's own threads rather than sixteen driver threads being torn down by the driver's exit handlers.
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
