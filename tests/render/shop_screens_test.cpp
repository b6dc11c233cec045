// The home pages' windows drawn on a real GL context at the phone size: the vault with a slot part full,
// the challenge list, and the armory's three tabs. With HORDEWAY_SCREENS_DIR set, the frames are also
// saved there as shop.png, vault.png, challenges.png, armory.png, upgrades.png and collection.png (the
// pictures in docs/screens).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/core/Core.h"
#include "engine/core/DateCulture.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/Data/GameData.h"
#include "game/Qorv/ChallengeSystem/ChallengeDataUI.h"
#include "game/Qorv/VaultSystem/VaultResourceManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/Shop/ShopPageBuilder.h"
#include "game/_UI/SkillUpgradePanel/ArmoryBuilder.h"
#include "game/_UI/SkillUpgradePanel/BaseSkillDataUI.h"
#include "game/_UI/SkillUpgradePanel/WeaponDataUI.h"

#include "tests/support/SceneWindow.h"
#include "tests/support/TempStore.h"
#include "tests/support/TutorialsSeen.h"

namespace {

namespace ui = engine::ui;
using namespace std::chrono_literals;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

class ShopRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::Window::VideoAvailable())
            GTEST_SKIP() << "no display: run the render tests under xvfb-run";
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded).value();
        // The coin safe was emptied an hour ago, the star safe two hours ago.
        const auto now = std::chrono::system_clock::now();
        engine::Prefs::Store().SetString("VaultCoins", engine::DateCulture::Current().Format(now - 1h));
        engine::Prefs::Store().SetString("VaultStars", engine::DateCulture::Current().Format(now - 2h));
        testing_support::MarkHomeTutorialsSeen();
        ASSERT_NO_FATAL_FAILURE(testing_support::OpenSceneWindow(kWidth, kHeight, window, renderer));
        input.SetScreenSize(kWidth, kHeight);
        engine.AddHooks(input);
        hordeway::RegisterGameScenes(engine, *data);
        engine.LoadSceneNow(hordeway::kMainMenuScene);
        Seconds(2.0f);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Tick(kFrame);
    }
    void Tap(const std::string& name) {
        auto pressed = ui::Press(engine.scene(), name);
        ASSERT_TRUE(pressed.ok()) << pressed.error();
        Seconds(0.8f);
    }
    /// Draws the frame, saves it when asked, and returns the pixel at the centre of `object` offset by
    /// `dx` of its width.
    engine::Vec4 DrawAndSample(const std::string& picture, engine::GameObject& object, float dx) {
        // Glyphs met for the first time reach the font atlas during a draw: the second draw has them all.
        renderer->RenderScene(engine.scene());
        renderer->RenderScene(engine.scene());
        EXPECT_EQ(renderer->stats().glErrors, 0);
        if (const char* dir = std::getenv("HORDEWAY_SCREENS_DIR")) {
            auto written = engine::WritePng(std::filesystem::path(dir) / picture, kWidth, kHeight,
                                            renderer->ReadPixels(), true);
            EXPECT_TRUE(written.ok()) << written.error();
        }
        const auto corners = ui::RectTransform::Of(object).GetWorldCorners();
        const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        const float width = corners[2].x - corners[0].x;
        return renderer->ReadPixel(static_cast<int>(centre.x + dx * width), static_cast<int>(centre.y));
    }
    static bool Near(engine::Vec4 pixel, ui::Color want) {
        return std::abs(pixel.x - want.r) < 0.06f && std::abs(pixel.y - want.g) < 0.06f &&
               std::abs(pixel.z - want.b) < 0.06f;
    }

    testing_support::TempStore store;
    std::unique_ptr<hordeway::GameData> data;
    engine::InputSystem input;
    engine::Engine engine;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ShopRenderTest, VaultBarShowsItsFillAndTheListItsCards) {
    Tap(std::string(kBarButtonPrefix) + "shop");
    engine::GameObject* tile = ui::FindActiveObject(engine.scene(), kVaultButtonName);
    ASSERT_NE(tile, nullptr);
    const engine::Vec4 icon = DrawAndSample("shop.png", *tile, -0.31f);
    EXPECT_TRUE(Near(icon, data->home.looks.coin)) << "the vault tile shows its picture";
    Tap(kVaultButtonName);
    auto* coins = ui::FindActiveObject(engine.scene(), std::string(kVaultSlotPrefix) + "Coins");
    ASSERT_NE(coins, nullptr);
    const auto* slot = coins->GetComponent<Qorv::VaultSystem::VaultResourceManager>();
    engine::GameObject& bar = slot->progressBar->transform().parent()->gameObject();
    // A quarter full: the fill's colour on the left of the bar, the empty bar on the right.
    const engine::Vec4 left = DrawAndSample("vault.png", bar, -0.4f);
    EXPECT_TRUE(Near(left, data->vault.slots[0].icon.color)) << left.x << " " << left.y << " " << left.z;
    const engine::Vec4 right = DrawAndSample("vault.png", bar, 0.4f);
    EXPECT_FALSE(Near(right, data->vault.slots[0].icon.color)) << "the bar is not full";

    Tap(kVaultCloseName);
    Tap(kChallengesButtonName);
    auto* claim = ui::FindActiveObject(
        engine.scene(), std::string(Qorv::ChallengeSystem::ChallengeDataUI::kClaimPrefix) + "ZombieHunter");
    ASSERT_NE(claim, nullptr);
    const engine::Vec4 button = DrawAndSample("challenges.png", *claim, -0.4f);
    EXPECT_TRUE(Near(button, data->home.looks.buttonLocked.color))
        << "a claim button not yet earned is drawn in the locked colour: " << button.x << " " << button.y
        << " " << button.z;
}

TEST_F(ShopRenderTest, CardsUpgradeScreenAndCollectionAreDrawn) {
    // Enough coins for some weapons' next level and not for others.
    data->currencies->coinQResource.SetValue(150.0f);
    Tap(kUpgradesBarButtonName);
    SkillBaseData* first = data->skills->baseSkillDataHolder.skillsBaseData.front();
    engine::GameObject* card = ui::FindActiveObject(engine.scene(), WeaponDataUI::UpgradeButtonName(*first));
    ASSERT_NE(card, nullptr) << "the card list is the tab the armory opens on";
    const engine::Vec4 affordable = DrawAndSample("armory.png", *card, 0.45f);
    EXPECT_TRUE(Near(affordable, data->metaScreens.looks.activeButton.color))
        << affordable.x << " " << affordable.y << " " << affordable.z;

    Tap(kUpgradesTabName);
    engine::GameObject* upgrade = ui::FindActiveObject(engine.scene(), kMainUpgradeButtonName);
    ASSERT_NE(upgrade, nullptr);
    const engine::Vec4 button = DrawAndSample("upgrades.png", *upgrade, -0.45f);
    EXPECT_TRUE(Near(button, data->metaScreens.looks.activeButton.color))
        << button.x << " " << button.y << " " << button.z;

    Tap(kCollectionTabName);
    engine::GameObject* tile = ui::FindActiveObject(engine.scene(), BaseSkillDataUI::TileName(*first));
    ASSERT_NE(tile, nullptr);
    const engine::Vec4 back = DrawAndSample("collection.png", *tile, 0.12f);
    EXPECT_TRUE(Near(back, data->metaScreens.looks.card)) << back.x << " " << back.y << " " << back.z;
}

}  // namespace
