// The frame profile names each system a frame ran: component types by their hooks, frame hooks by type,
// the frame's own phases. What it adds up must match what ran, and nothing is collected while no
// profile is current.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FrameProfile.h"

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Walker : public Component {
  protected:
    void Update() override {}
};

class Watcher : public Component {
  protected:
    void LateUpdate() override {}
};

class CountingHooks : public FrameHooks {
  public:
    void EndFrame() override {}
};

const FrameProfile::Section* Find(const std::vector<FrameProfile::Section>& sections,
                                  const std::string& group, const std::string& name) {
    auto it = std::find_if(sections.begin(), sections.end(), [&](const FrameProfile::Section& s) {
        return s.group == group && s.name == name;
    });
    return it == sections.end() ? nullptr : &*it;
}

class FrameProfileTest : public ::testing::Test, public testing_support::EngineFixture {
  protected:
    void TearDown() override { FrameProfile::SetCurrent(nullptr); }
};

TEST_F(FrameProfileTest, CountsEachSystemOncePerRunAndNothingWhileNotCurrent) {
    for (int i = 0; i < 3; ++i) scene().CreateObject("Walker").AddComponent<Walker>();
    GameObject& idle = scene().CreateObject("Idle");
    idle.AddComponent<Walker>();
    scene().CreateObject("Watcher").AddComponent<Watcher>();
    CountingHooks hooks;
    engine.AddHooks(hooks);
    Frames(1);  // everything has started

    FrameProfile profile;
    Frames(2);  // not current yet: nothing lands in it
    EXPECT_TRUE(profile.Sections().empty());
    EXPECT_EQ(profile.frames(), 0u);

    idle.SetActive(false);
    FrameProfile::SetCurrent(&profile);
    Frames(4);
    FrameProfile::SetCurrent(nullptr);
    Frames(1);
    engine.RemoveHooks(hooks);

    const std::vector<FrameProfile::Section> sections = profile.Sections();
    EXPECT_EQ(profile.frames(), 4u);
    // Type names come back as written, not mangled.
    struct Expected {
        const char* group;
        const char* name;
        uint64_t calls;
    };
    const Expected table[] = {
        {"Update", "(anonymous namespace)::Walker", 3 * 4},  // the inactive walker is not run, so not counted
        {"LateUpdate", "(anonymous namespace)::Watcher", 4},
        {"hook EndFrame", "(anonymous namespace)::CountingHooks", 4},
        {"frame", "routines", 4},
    };
    for (const Expected& e : table) {
        const FrameProfile::Section* found = Find(sections, e.group, e.name);
        ASSERT_NE(found, nullptr) << e.group << " / " << e.name;
        EXPECT_EQ(found->calls, e.calls) << e.group << " / " << e.name;
        EXPECT_GE(found->ms, 0.0);
    }
    EXPECT_EQ(Find(sections, "Update", "(anonymous namespace)::Watcher"), nullptr)
        << "a hook a type does not override is not dispatched, so it is not profiled";

    profile.Clear();
    EXPECT_TRUE(profile.Sections().empty());
    EXPECT_EQ(profile.frames(), 0u);
}

}  // namespace
