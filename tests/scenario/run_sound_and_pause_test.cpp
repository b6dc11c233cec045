// The shipped run as a player meets it: the pause panel lists the weapon the car started with, and the
// player's sound switch reaches every sound, weapon shots included, through the real mixer on SDL's dummy
// driver (its output is tapped as it goes to the speakers).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/ui/UiDriver.h"
#include "game/Fernwick/Audio/AudioManager.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Qorv/AudioPlayer/QAduioPlayerManager.h"
#include "game/Skills/SkillBaseData.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/Gameplay/RunScreens.h"
#include "game/_UI/PausePanel/PausePanel.h"
#include "game/_UI/PausePanel/PausePanelSkillDataUI.h"

#include "tests/scenario/ShippedRun.h"

namespace {

using scenario_test::ShippedRun;

TEST(ShippedRunPause, ThePausePanelListsTheWeaponTheCarStartedWith) {
    ShippedRun run(0);
    ASSERT_TRUE(run.ok());
    // Until the loading cover has lifted and a finger could reach the pause button.
    for (int i = 0; i < 600 && !(PausePanel::Instance() && PausePanel::Instance()->CanOpen()); ++i)
        run.engine.Tick(ShippedRun::kFrame);
    const SkillBaseData* equipped = run.data->skills->skillDataHolder.EquippedSkill();
    ASSERT_TRUE(equipped && equipped->skillData);

    ASSERT_TRUE(engine::ui::Press(run.engine.scene(), kPauseButtonName));
    for (int i = 0; i < 3; ++i) run.engine.Tick(ShippedRun::kFrame);
    PausePanel* panel = PausePanel::Instance();
    ASSERT_TRUE(panel && panel->IsActive);
    std::vector<std::string> lines;
    for (const auto& line : panel->loadedSkillUIs())
        lines.push_back(line->txtSkillName->text + " | " + line->txtSkillLevel->text);
    EXPECT_EQ(lines, std::vector<std::string>{equipped->skillData->skillName + " | Level 1"})
        << "before any card the car carries its starting weapon, and only that";
    EXPECT_FALSE(panel->emptyHint->activeSelf()) << "no \"nothing learned\" while the rifle fires";
}

// What reached the speakers after the car's guns had fired.
struct Heard {
    bool weaponsFired = false;
    float peak = 0.0f;
    size_t samples = 0;
};

class ShippedRunSound : public ::testing::Test {
  protected:
    void SetUp() override {
        if (engine::AudioDevice::Open({.output = engine::AudioOutput::Dummy}) == engine::AudioOutput::None)
            GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    void TearDown() override {
        engine::AudioDevice::SetOutputTap({});
        engine::AudioDevice::Close();
        // The buses outlive the device; the next test starts from a player who hears everything.
        engine::AudioDevice::SetBusVolume(engine::AudioBus::Effects, 1.0f);
        engine::AudioDevice::SetBusVolume(engine::AudioBus::Music, 1.0f);
    }

    // Plays the first chapter until a weapon's shot sounds on the effects pool, then listens to what
    // the device sends out while that shot plays.
    Heard PlayUntilAShot(bool soundOn, bool musicOn) {
        Heard heard;
        ShippedRun run(0);
        if (!run.ok()) return heard;
        Fernwick::BoolPrefs::SetBool(Fernwick::Setting::soundKey, soundOn);
        Fernwick::BoolPrefs::SetBool(QAduioPlayerManager::kMusicKey, musicOn);

        auto shotPlaying = [] {
            auto* manager = Fernwick::AudioManager::instance();
            if (!manager) return false;
            const auto pool = manager->Sources.find(Fernwick::ClipType::sfx);
            if (pool == manager->Sources.end() || !pool->second) return false;
            return std::any_of(pool->second->AllSource.begin(), pool->second->AllSource.end(),
                               [](const auto& source) { return source && source->isPlaying(); });
        };
        for (int frame = 0; frame < 60 * 90 && !shotPlaying(); ++frame) {
            run.engine.Tick(ShippedRun::kFrame);
            run.cards.Step(run.engine.scene());
        }
        heard.weaponsFired = shotPlaying();
        if (!heard.weaponsFired) return heard;

        std::atomic<float> peak{0.0f};
        std::atomic<size_t> samples{0};
        engine::AudioDevice::SetOutputTap([&](std::span<const float> buffer) {
            float loudest = 0.0f;
            for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
            if (loudest > peak.load()) peak.store(loudest);
            samples.fetch_add(buffer.size());
        });
        // A quarter second of stereo output: the shot's clip and the music are under way in it.
        const size_t wanted = 44100 / 2;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (samples.load() < wanted && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::AudioDevice::SetOutputTap({});
        heard.peak = peak.load();
        heard.samples = samples.load();
        return heard;
    }
};

TEST_F(ShippedRunSound, TheSoundSwitchSilencesWeaponShotsAndMusicWhileTheGunsFire) {
    const Heard muted = PlayUntilAShot(/*soundOn=*/false, /*musicOn=*/true);
    ASSERT_TRUE(muted.weaponsFired) << "the car's gun never fired in the first chapter";
    ASSERT_GT(muted.samples, 0u) << "the dummy driver sent nothing out";
    EXPECT_EQ(muted.peak, 0.0f) << "a player who switched sound off heard something";
}

TEST_F(ShippedRunSound, WithSoundOnTheShotsAreHeardWithoutTheMusic) {
    // Music off: what is heard can only be the game's effects, the gun's shot among them.
    const Heard heard = PlayUntilAShot(/*soundOn=*/true, /*musicOn=*/false);
    ASSERT_TRUE(heard.weaponsFired);
    ASSERT_GT(heard.samples, 0u);
    EXPECT_GT(heard.peak, 0.0f) << "the shots were not heard with sound on";
}

}  // namespace
