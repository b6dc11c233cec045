#pragma once
// A home page built the way the game builds the talent tree and the armory, from small data made here,
// with the toast panel and analytics the pages talk to. Controls are pressed by name as a finger would.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelsManager.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"
#include "game/_UI/Transitions/ToastPanel.h"
#include "game/_UI/Transitions/TransitionPanels.h"

#include "tests/support/TempStore.h"

namespace meta_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class MetaScreensFixture : public ::testing::Test {
  protected:
    MetaScreensFixture() {
        Fernwick::GameUIPanelsManager::activePanels = 0;
        stars.prefKey = "stars";
        stars.resourceName = "Stars";
        coins.prefKey = "coins";
        coins.resourceName = "Coins";
    }
    ~MetaScreensFixture() override { Fernwick::GameUIPanelsManager::activePanels = 0; }

    /// Ends the page's scene; fixtures whose data the page points at call it before that data goes.
    void CloseScene() {
        engine.RegisterScene({"Closed", [](engine::Scene&) {}, {}});
        engine.LoadSceneNow("Closed");
    }

    /// Builds a scene whose canvas holds one page filled by `fill`, then runs its first frames.
    template <class Fill>
    void Open(Fill fill) {
        engine.RegisterScene({"Meta",
                              [this, fill](engine::Scene& scene) {
                                  scene.CreateObject("Analytics").AddComponent<QAnalytics>();
                                  engine::ui::EventSystem::Of(scene);
                                  engine::GameObject& canvas = engine::ui::CreateUiObject(scene, "Canvas");
                                  canvas.AddComponent<engine::ui::Canvas>();
                                  engine::GameObject& page =
                                      engine::ui::CreateUiObject(scene, "Page", &canvas);
                                  engine::ui::RectTransform::Of(page).Stretch();
                                  fill(page);
                                  BuildToastPanel(scene, canvas, panels);
                              },
                              {}});
        engine.LoadSceneNow("Meta");
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
    void Click(const std::string& name) {
        engine::ui::Button* button = engine::ui::FindButton(engine.scene(), name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }
    std::string Text(const std::string& objectName) {
        engine::GameObject* object = engine::ui::FindActiveObject(engine.scene(), objectName);
        if (!object) return "<none>";
        auto* text = object->GetComponentInChildren<engine::ui::Text>();
        return text ? text->text : "<no text>";
    }
    std::string Toast() {
        ToastPanel* toast = ToastPanel::Instance();
        return toast && toast->txtNormalToastMessage ? toast->txtNormalToastMessage->text : "<no toast>";
    }
    static std::unique_ptr<TalentTreeUpgradeData> Talent(const std::string& name, float base, float perLevel,
                                                         int cost, int costPerLevel) {
        auto talent = std::make_unique<TalentTreeUpgradeData>();
        talent->prefKey = "Talent" + name;
        talent->upgradeName = name;
        talent->baseValue = base;
        talent->valuePerLevel = perLevel;
        talent->upgradeCost = cost;
        talent->costPerLevel = costPerLevel;
        talent->valueSign = "+";
        return talent;
    }

    testing_support::TempStore store;
    StarQResource stars;
    CoinQResource coins;
    PanelSettings panels;
    MetaScreensSetup setup;
    engine::Engine engine;
};

}  // namespace meta_test
