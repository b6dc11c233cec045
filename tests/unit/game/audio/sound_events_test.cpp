// Pooled sound events: the sources they reuse, the order of sequenced clips and the authored assets.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/content/ContentRoot.h"
#include "game/Fernwick/Audio/AudioAssets.h"
#include "game/Fernwick/Audio/AudioManager.h"
#include "game/Fernwick/Audio/HyperAudioEvent.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Fernwick;

// Plays sound events through the pooled AudioManager, then loads the shipped audio content and
// deliberately broken copies of it. An event chooses a clip and volume, gets a source from the
// manager and keeps it in cachedSource, where the tests see what was played. Sources are pooled by
// clip type, each pool on an object named after its type, and a finished source serves the next
// clip. SetUp adds the manager and runs a frame first, because the static PlayClip works through
// the current instance.
class SoundEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        manager = &fx.scene().CreateObject("AudioManager").AddComponent<AudioManager>();
        fx.Frames(1);
    }
    testing_support::EngineFixture fx;
    AudioManager* manager = nullptr;
    engine::AudioClipPtr a = engine::AudioClips::Get("rifle_shot");
    engine::AudioClipPtr b = engine::AudioClips::Get("minigun_shot");
    engine::AudioClipPtr c = engine::AudioClips::Get("sniper_shot");
};

TEST_F(SoundEvents, SequencedClipsPlayInTurnAndWrap) {
    HyperAudioEvent_Sequenced event;
    event.clips = {a, b, c};
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) {
        event.PlayClip();
        ASSERT_TRUE(event.cachedSource);
        // The name is copied at once, since the source may be given another clip by a later play.
        played.push_back(event.cachedSource->clip()->name());
    }
    // Five plays over three clips use indices 0, 1, 2, 0, 1, so the wrap after the last clip is
    // covered.
    EXPECT_EQ(played, (std::vector<std::string>{"rifle_shot", "minigun_shot", "sniper_shot", "rifle_shot",
                                                "minigun_shot"}));
}

TEST_F(SoundEvents, PoolReusesAFinishedSourceAndKeepsPlayingOnesBusy) {
    auto* looping = AudioManager::PlayClip(a, ClipType::sfx, 1.0f, true);
    auto* once = AudioManager::PlayClip(b, ClipType::sfx, 1.0f, false);
    // The looping source is still busy, so the second request has to get a source of its own.
    ASSERT_NE(looping, once);
    once->Stop();  // finished
    auto* next = AudioManager::PlayClip(c, ClipType::sfx, 0.5f, false);
    EXPECT_EQ(next, once);
    EXPECT_EQ(next->clip(), c);
    // Reuse must overwrite the old settings: this source last played at 1.0.
    EXPECT_FLOAT_EQ(next->volume(), 0.5f);
    EXPECT_TRUE(looping->isPlaying());
    auto& pool = *manager->Sources.at(ClipType::sfx);
    // Three plays but two sources, as the third took over the stopped one.
    EXPECT_EQ(pool.AllSource.size(), 2u);
    EXPECT_EQ(pool.gameObject().name(), "sfx");
}

TEST_F(SoundEvents, LoopEventStopsAndFreesItsSource) {
    HyperAudioEvent_loop loop;
    loop.clipType = ClipType::music;
    loop.clip = a;
    loop.volumeRange = {0.3f, 0.6f};
    loop.PlayClip();
    // The raw pointer is kept so that the source can still be inspected after StopAudio, whatever
    // the event then does with its cached one.
    auto* source = loop.cachedSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop());
    // The volume is picked from volumeRange, so only its bounds can be checked.
    EXPECT_GE(source->volume(), 0.3f);
    EXPECT_LE(source->volume(), 0.6f);
    EXPECT_EQ(manager->Sources.at(ClipType::music)->gameObject().name(), "music");
    // SetVolume is not held to volumeRange: 0.9 is accepted although the range ends at 0.6.
    loop.SetVolume(0.9f);
    EXPECT_FLOAT_EQ(source->volume(), 0.9f);
    loop.StopAudio();
    EXPECT_FALSE(source->isPlaying());
    // Stopping also hands the source back to the music pool; without that each restart of a loop
    // would add another one.
    EXPECT_EQ(manager->Sources.at(ClipType::music)->EmptySources.size(), 1u);
}

TEST_F(SoundEvents, OnlyTheFirstManagerSurvivesAndNoneMeansSilence) {
    auto& second = fx.scene().CreateObject("Second");
    second.AddComponent<AudioManager>();
    // The frame lets the surplus manager remove itself, so the search below finds just the first.
    fx.Frames(1);
    EXPECT_EQ(AudioManager::instance(), manager);
    EXPECT_EQ(engine::FindFirstObjectByType<AudioManager>(), manager);

    // From here on the fixture's manager pointer must not be used, as its object is going away.
    engine::Destroy(manager->gameObject());
    fx.Frames(1);
    EXPECT_EQ(AudioManager::instance(), nullptr);
    HyperAudioEvent_Simple simple;
    simple.clip = a;
    simple.PlayClip();
    // With no manager PlayClip does nothing and the cached source stays empty, so callers have to
    // test it before use.
    EXPECT_FALSE(simple.cachedSource);
}

TEST(AudioAssetsLoader, ShippedContentLoadsEveryEventKind) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto loaded = LoadAudio(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const AudioAssets& assets = *loaded.value();
    ASSERT_NE(assets.backgroundMusic, nullptr);
    EXPECT_GT(assets.settingsDrawer.slideSeconds, 0.0f);
    EXPECT_FALSE(assets.settingsDrawer.unMute.empty());
    // dynamic_cast gives null both for a missing event and for one of the wrong kind, so each
    // check covers name and type together.
    EXPECT_NE(dynamic_cast<HyperAudioEvent_Simple*>(assets.FindEvent("ui_click")), nullptr);
    EXPECT_NE(dynamic_cast<HyperAudioEvent_Random*>(assets.FindEvent("zombie_noise")), nullptr);
    EXPECT_NE(dynamic_cast<HyperAudioEvent_Sequenced*>(assets.FindEvent("weapon_cycle")), nullptr);
    auto* loop = dynamic_cast<HyperAudioEvent_loop*>(assets.FindEvent("music"));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->clipType, ClipType::music);
}

TEST(AudioAssetsLoader, FaultsNameTheirPlace) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* pointer;
    };
    // Each edit breaks one rule in a document that is otherwise as shipped, and the pointer gives
    // the place the message must name. Indices count from 0, so /events/1 is the second event. For
    // a repeated name the later event is blamed, not the one that had it first.
    const Case cases[] = {
        {"unknown clip", [](nlohmann::json& d) { d["events"][0]["clips"][0] = "kazoo"; },
         "/events/0/clips/0"},
        {"reversed volumes",
         [](nlohmann::json& d) {
             d["events"][1]["volumeRange"] = {0.9, 0.2};
         },
         "/events/1/volumeRange"},
        {"repeated name", [](nlohmann::json& d) { d["events"][1]["name"] = d["events"][0]["name"]; },
         "/events/1/name"},
        {"unknown music", [](nlohmann::json& d) { d["music"]["backgroundMusic"] = "silence"; },
         "/music/backgroundMusic"},
        {"two clips for one", [](nlohmann::json& d) { d["events"][0]["clips"].push_back("coin"); },
         "/events/0/clips"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        std::filesystem::create_directories(dir.path() / "schemas");
        // The temporary directory becomes the whole content root, so the schema has to be copied
        // in beside the edited document.
        std::filesystem::copy_file(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "schemas/audio.schema.json",
                                   dir.path() / "schemas/audio.schema.json");
        std::ifstream shipped(std::filesystem::path(HORDEWAY_CONTENT_DIR) / "audio.json");
        nlohmann::json document = nlohmann::json::parse(shipped);
        c.edit(document);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadAudio reads it.
        std::ofstream(dir.path() / "audio.json") << document.dump(2);
        engine::content::ContentRoot content(dir.path());
        auto loaded = LoadAudio(content);
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().find("audio.json"), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(c.pointer), std::string::npos) << loaded.error();
    }
}

}  // namespace
