#pragma once
// A run of a shipped chapter as the app builds it: the game data loaded from content, the scenes
// registered, the bot's taps through the real input path, on a fresh store. Play() ticks 60 frames a
// second until the run finished (or a limit far past any chapter's length) and answers the card menus.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/Data/GameData.h"
#include "game/Scenes/GameScenes.h"
#include "game/WaveManager/RunObserver.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"

#include "tests/support/TempStore.h"

namespace scenario_test {

class ShippedRun {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kFrameLimit = 60 * 60 * 10;

    /// Loads the content and the run scene of `chapter`; check ok() before going on.
    explicit ShippedRun(int chapter) {
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        if (!loaded.ok()) {
            ADD_FAILURE() << loaded.error();
            return;
        }
        data = std::move(loaded.value());
        engine.AddHooks(input);
        hordeway::RegisterGameScenes(engine, *data);
        if (!hordeway::SelectChapter(*data, chapter)) {
            ADD_FAILURE() << "no chapter " << chapter;
            return;
        }
        engine.LoadSceneNow(hordeway::kGameplayScene);
        _ready = true;
    }
    ~ShippedRun() { engine.RemoveHooks(input); }

    bool ok() const { return _ready; }

    /// Plays until the run finished; `afterFrame` runs after every frame, before the bot's tap. Returns
    /// the frames played.
    int Play(const std::function<void()>& afterFrame = {}) {
        int frames = 0;
        while (frames < kFrameLimit && !ReadRunResult().finished) {
            engine.Tick(kFrame);
            if (afterFrame) afterFrame();
            cards.Step(engine.scene());
            ++frames;
        }
        return frames;
    }

    testing_support::TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::Engine engine;
    engine::InputSystem input;
    SkillMenuBot cards;

  private:
    bool _ready = false;
};

}  // namespace scenario_test
