// A player on a disk that fills up: both scenes of the shipped game say on screen that progress cannot be
// saved, say it again in the next scene while it lasts, and say when saving works again.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/GameplayScene.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/_UI/Transitions/SaveStatusToast.h"
#include "game/_UI/Transitions/ToastPanel.h"

#include "tests/support/FaultyVfs.h"
#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The engine is declared last, so it is destroyed first, then the data, the store and finally the
// VFS that the store writes through.
class SaveFailureToastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        hordeway::RegisterGameScenes(engine, *data);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
    std::string Toast() {
        ToastPanel* toast = ToastPanel::Instance();
        return toast && toast->txtNormalToastMessage ? toast->txtNormalToastMessage->text
                                                     : "<no toast panel>";
    }
    // The text the toast should show for a state, asked of the status object itself so no wording
    // is repeated here. Its fallback differs from the one in Toast(), so a scene missing both
    // objects cannot compare equal.
    std::string Message(SaveStatusToast::State state) {
        SaveStatusToast* status = engine::FindFirstObjectByType<SaveStatusToast>();
        return status ? status->Message(state) : "<no save status>";
    }
    // What a frame of play does to the store: a change, committed (the game commits at each frame's end).
    bool SaveSomething() {
        // The counter gives each call a value the last one did not have, so Flush has something to
        // commit.
        store.store().SetInt("SaveFailureToastTest", ++_writes);
        return store.store().Flush();
    }
    void HealAndWaitForTheRetry() {
        vfs.Heal();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Neither ticks nor writes while waiting: the error has to clear through the store's own
        // retry. Twenty seconds is only the limit, and the loop ends within about 5 ms of the
        // error going.
        while (store.store().LastWriteError() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(store.store().LastWriteError().has_value()) << "the store did not retry by itself";
    }

    testing_support::FaultyVfs vfs;  // first: the store opens through it
    testing_support::TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::Engine engine;
    int _writes = 0;
};

// Both scenes share one engine and one store, so the second pass starts from a store that failed
// and recovered in the first.
TEST_F(SaveFailureToastTest, BothScenesSayWhenSavingFailsAndWhenItWorksAgain) {
    for (const char* scene : {hordeway::kMainMenuScene, hordeway::kGameplayScene}) {
        SCOPED_TRACE(scene);
        engine.LoadSceneNow(scene);
        Frames(2);
        ASSERT_NE(ToastPanel::Instance(), nullptr) << "the scene has a toast panel";
        EXPECT_NE(Toast(), Message(SaveStatusToast::State::DiskFull)) << "nothing to say while saving works";

        // Zero writes allowed: the very next one is refused. SQLITE_FULL has to give the DiskFull
        // text, where the write error in the next test gives Failing.
        vfs.FailAfterWrites(0, SQLITE_FULL);
        EXPECT_FALSE(SaveSomething());
        Frames(2);
        EXPECT_EQ(Toast(), Message(SaveStatusToast::State::DiskFull));

        HealAndWaitForTheRetry();
        Frames(2);
        EXPECT_EQ(Toast(), Message(SaveStatusToast::State::Saving));
    }
}

TEST_F(SaveFailureToastTest, ANewSceneSaysItAgainWhileSavingStillFails) {
    engine.LoadSceneNow(hordeway::kMainMenuScene);
    Frames(2);
    vfs.FailAfterWrites(0, SQLITE_IOERR_WRITE);
    EXPECT_FALSE(SaveSomething());
    Frames(2);
    EXPECT_EQ(Toast(), Message(SaveStatusToast::State::Failing));

    // The test saves nothing between the two scenes, so the new scene has to pick up a failure
    // that began before it was loaded.
    engine.LoadSceneNow(hordeway::kGameplayScene);
    Frames(2);
    EXPECT_EQ(Toast(), Message(SaveStatusToast::State::Failing)) << "the run's scene tells it too";
    HealAndWaitForTheRetry();
    Frames(2);
    EXPECT_EQ(Toast(), Message(SaveStatusToast::State::Saving));
}

}  // namespace
