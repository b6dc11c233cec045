// Every text a card of the shipped game can carry fits its box at a readable size, wrapped where it
// must, and none runs into the progress stars at the card's foot or the rarity badge beside the title.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/Data/GameData.h"
#include "game/_UI/SkillSelectMenu/SkillDataUI.h"
#include "game/_UI/SkillSelectMenu/SkillMenuBuilder.h"
#include "game/_UI/SkillSelectMenu/UpgradeSkillMenu.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempStore.h"

namespace {

// The smallest size a phone player reads comfortably on the 1080x1920 reference canvas.
constexpr int kReadableSize = 36;

// Edges of an upright rectangle in the canvas's world space, with y growing upwards.
struct Box {
    float left, bottom, right, top;
};

// Corner 0 is the bottom left and corner 2 the top right, which describes the rectangle fully only
// while it is not rotated. The const_cast is there because RectTransform::Of takes a non-const
// object.
Box BoxOf(const engine::GameObject& object) {
    const auto corners =
        engine::ui::RectTransform::Of(const_cast<engine::GameObject&>(object)).GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Strict comparisons let boxes touch: one ending at x = 100 and another starting at 100 do not
// overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Builds the real upgrade menu from the shipped content at the screen size given by the parameter,
// and keeps its first card for measuring.
class CardTextFit : public ::testing::TestWithParam<engine::Vec2> {
  protected:
    void SetUp() override {
        auto loaded = hordeway::GameData::Load(HORDEWAY_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        data = std::move(loaded.value());
        env.engine.AddHooks(input);
        // Set before the canvas exists, so the menu is built and laid out for this screen shape
        // from the start.
        input.SetScreenSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        auto& canvas = engine::ui::CreateUiObject(env.scene(), "Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        SkillMenus menus = BuildSkillMenus(
            env.scene(), canvas,
            {&data->skills->skillDataHolder, &data->skills->levelDataHolder, &data->progression.menus});
        // No run opens the menu here, so its contents and the card are switched on by hand, and
        // one frame runs before anything is measured.
        for (auto& object : menus.upgrade->contents) object->SetActive(true);
        card = menus.upgrade->skillDataUis.front().Get();
        card->gameObject().SetActive(true);
        env.Frames(1);
    }
    void TearDown() override { env.engine.RemoveHooks(input); }

    testing_support::TempStore store;
    // Declared before env and so destroyed after it: the menus are built with pointers into data,
    // which has to outlive the scene. The card pointer is borrowed from that scene.
    std::unique_ptr<hordeway::GameData> data;
    engine::InputSystem input;
    testing_support::EngineFixture env;
    SkillDataUI* card = nullptr;
};

TEST_P(CardTextFit, EveryShippedTextFitsItsBoxAboveTheStars) {
    ASSERT_NE(card, nullptr);
    // One label together with the texts it may have to show.
    struct Slot {
        engine::ui::Text* label;
        std::vector<std::string> texts;
    };
    // The order matters, because the loop below fills these by index: 0 is the name, 1 the upgrade
    // text, 2 the extra text.
    std::vector<Slot> slots = {
        {card->txtName.Get(), {}}, {card->txtInformation.Get(), {}}, {card->txtExtraInformation.Get(), {}}};
    for (const auto& skill : data->skills->skills) {
        slots[0].texts.push_back(skill->skillName);
        for (const UpgradePackSlot& slot : skill->upgradePackSlots) {
            slots[2].texts.push_back(slot.information);
            for (const auto& step : slot.upgrades) slots[1].texts.push_back(step.upgradeInfo);
        }
    }
    // Each rarity gets a slot of its own, all pointing at the same label, so that label's box is
    // checked once per rarity.
    for (const auto& rarity : data->skills->rarities)
        slots.push_back({card->txtRarityName.Get(), {rarity.rarityName}});

    // Boxes are measured once, before any text is swapped in; the loop below changes only what the
    // labels say.
    const Box stars = BoxOf(*card->starParent);
    const Box badge = BoxOf(card->rarityBadge->gameObject());
    const Box face = BoxOf(card->gameObject());
    for (const Slot& slot : slots) {
        ASSERT_NE(slot.label, nullptr);
        const Box box = BoxOf(slot.label->gameObject());
        const std::string& name = slot.label->gameObject().name();
        EXPECT_FALSE(Overlap(box, stars)) << name << " runs into the progress stars";
        EXPECT_FALSE(Overlap(box, badge)) << name << " runs into the rarity badge";
        // Sharing an edge with the card is allowed, unlike crossing it.
        EXPECT_TRUE(box.left >= face.left && box.right <= face.right && box.bottom >= face.bottom &&
                    box.top <= face.top)
            << name << " leaves the card";
        for (const std::string& text : slot.texts) {
            slot.label->text = text;
            // layout() is asked for after the text is set and before the cached size is read, so
            // that the size belongs to this text. A size of 36 passes and 35 fails.
            EXPECT_TRUE(slot.label->layout().fits) << name << ": \"" << text << "\" overflows its box";
            EXPECT_GE(slot.label->cachedFontSize(), kReadableSize) << name << ": \"" << text << "\"";
        }
    }
}

// A 9:16 phone with the reference canvas's proportions at half its size, a taller phone, and a 4:3
// landscape screen.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, CardTextFit,
                         ::testing::Values(engine::Vec2(540.0f, 960.0f), engine::Vec2(540.0f, 1170.0f),
                                           engine::Vec2(1200.0f, 900.0f)));

}  // namespace
