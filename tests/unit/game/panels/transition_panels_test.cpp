/*
 * Tests the panels that cover the change between waves and report short messages: the
 * wave-changing panel driven through the wave loop's hooks, the toast panel with its countdown,
 * and the small value toasts spawned from a prefab. A common fixture holds the canvas and the
 * settings; timings are changed in the settings before a panel or prefab is built from them, and
 * frames of 0.05 s then lead to points inside or past an animation. The closing tests load the
 * shipped settings, measure the contrast of their colours, and alter copies of the file to see
 * that loading reports where the bad value is.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "game/WaveManager/WaveSeams.h"
#include "game/_UI/Transitions/MiniToast.h"
#include "game/_UI/Transitions/ToastPanel.h"
#include "game/_UI/Transitions/TransitionPanels.h"
#include "game/_UI/Transitions/WaveChangingPanel.h"

#include "tests/support/TempDir.h"
#include "tests/unit/game/panels/PanelTestSupport.h"

namespace {

namespace ui = engine::ui;
using Strings = std::vector<std::string>;

class TransitionPanelsTest : public panels_test::PanelsFixture {
  protected:
    static constexpr float kDt = 0.05f;
    TransitionPanelsTest() : canvas(RootCanvas()) {}
    engine::GameObject& canvas;
    PanelSettings settings;
};

TEST_F(TransitionPanelsTest, WaveChangingPanelIsUpAtStartAndFollowsTheWaveLoopsCalls) {
    settings.showPanelSeconds = 0.2f;
    settings.hidePanelSeconds = 0.3f;
    settings.loadingScreens = {{"white", ui::Color(0.1f, 0.2f, 0.3f)},
                               {"circle", ui::Color(0.3f, 0.2f, 0.1f)}};
    auto& panel = BuildWaveChangingPanel(fx.scene(), canvas, settings);
    WaveLoopHooks hooks;
    // From here the test drives the panel through the hooks, as the wave loop does, so the wiring
    // is tested along with the panel.
    ConnectWaveChangingPanel(hooks);
    fx.Frames(1, kDt);
    EXPECT_TRUE(panel.IsActive);
    EXPECT_EQ(WaveChangingPanel::Instance(), &panel);

    hooks.hideWaveChangingPanel();
    EXPECT_TRUE(panel.anim->IsPlaying("HidePanel"));
    // Four frames are 0.2 s, short of the 0.3 s hide; the three after them bring it to 0.35 s,
    // past the end.
    fx.Frames(4, kDt);
    EXPECT_TRUE(panel.IsActive) << "hidden before its animation played";
    fx.Frames(3, kDt);
    EXPECT_FALSE(panel.IsActive);
    EXPECT_FALSE(panel.content->activeSelf());

    // Which picture comes up is not fixed, so each round only asks that it is from the list. No
    // frame runs between rounds, so each show after the first also has to take over from a hide
    // that has just begun.
    for (int i = 0; i < 8; ++i) {
        hooks.showWaveChangingPanel();
        EXPECT_TRUE(panel.IsActive);
        EXPECT_TRUE(panel.anim->IsPlaying("ShowPanel"));
        const auto& picture = *panel.loadingScreen;
        // Sprite and colour must come from the same entry: the white sprite with the circle's
        // colour would match neither line.
        const bool fromList =
            (picture.sprite == "white" && picture.color == settings.loadingScreens[0].color) ||
            (picture.sprite == "circle" && picture.color == settings.loadingScreens[1].color);
        EXPECT_TRUE(fromList) << picture.sprite;
        panel.Hide();
    }
}

TEST_F(TransitionPanelsTest, WaveChangingShownAgainBeforeItsHideEndsStaysUp) {
    auto& panel = BuildWaveChangingPanel(fx.scene(), canvas, settings);
    fx.Frames(1, kDt);
    WaveChangingPanel::HidePanel();
    fx.Frames(1, kDt);
    WaveChangingPanel::ShowPanel();
    // A full second gives a hide timer left over from HidePanel the chance to fire; it must not
    // switch the panel off after the later show.
    fx.Frames(20, kDt);
    EXPECT_TRUE(panel.IsActive);
}

class ToastPanelTest : public TransitionPanelsTest {
  protected:
    ToastPanelTest() {
        // Set before the build, so that the panel is made with a one-second toast the frame counts
        // below can rely on.
        settings.toastSeconds = 1.0f;
        panel = &BuildToastPanel(fx.scene(), canvas, settings);
        fx.Frames(1, kDt);
    }
    engine::AnimatorStateInfo State() { return panel->normalToastAnim->GetCurrentAnimatorStateInfo(0); }
    ToastPanel* panel = nullptr;
};

TEST_F(ToastPanelTest, RepeatedMessageDoesNotRestartButADifferentOneDoes) {
    EXPECT_EQ(ToastPanel::Instance(), panel);
    const std::string refusal = "Not enough <color=red>Coins</color>";
    panel->ShowNormalToasts(refusal);
    // Six frames are 0.3 s of a one-second toast, so the normalised time should be near 0.3; the
    // bound of 0.2 leaves room for a frame or two of start-up.
    fx.Frames(6, kDt);
    ASSERT_TRUE(State().IsName("ToastMessage"));
    const float before = State().normalizedTime;
    EXPECT_GT(before, 0.2f);

    panel->ShowNormalToasts(refusal);
    fx.Frames(1, kDt);
    EXPECT_GT(State().normalizedTime, before) << "the same message started over";

    panel->ShowNormalToasts("Not enough <color=red>Stars</color>");
    fx.Frames(1, kDt);
    EXPECT_TRUE(State().IsName("ToastMessage"));
    // A restarted toast is about one frame old, far below the time noted before, while a toast
    // that carried on would be above it.
    EXPECT_LT(State().normalizedTime, before);
    EXPECT_EQ(panel->txtNormalToastMessage->text, "Not enough <color=red>Stars</color>");

    // Once the toast has gone, the same text shows again.
    fx.Frames(30, kDt);
    // The 1.5 s just run outlast the one-second toast, so the text no longer counts as a repeat of
    // one on show.
    ASSERT_FALSE(State().IsName("ToastMessage"));
    panel->ShowNormalToasts("Not enough <color=red>Stars</color>");
    fx.Frames(1, kDt);
    EXPECT_TRUE(State().IsName("ToastMessage"));
}

TEST_F(ToastPanelTest, CountdownShowsWholeSecondsWhileTheFillDrains) {
    panel->StartTimer(3.0f);
    EXPECT_TRUE(panel->timerAnimation->IsPlaying("CounterPopUp"));
    Strings shown;
    float lastFill = 1.0f;
    // Seventy frames are 3.5 s, enough for the three-second countdown; the loop leaves earlier
    // once the fill is exactly zero, and the limit keeps a stuck timer from hanging the test.
    for (int i = 0; i < 70; ++i) {
        fx.Frames(1, kDt);
        const std::string& text = panel->txtCounter->text;
        // A text is noted only when it differs from the last one, which shrinks the frames to the
        // sequence a player sees.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        EXPECT_LE(panel->filler->fillAmount, lastFill);
        lastFill = panel->filler->fillAmount;
        if (lastFill == 0.0f) break;
    }
    // A countdown of 3 s starts at "4" and closes on "1"; a final "0" would fail here.
    EXPECT_EQ(shown, (Strings{"4", "3", "2", "1"}));
    EXPECT_NEAR(lastFill, 0.0f, 1e-6f);
    EXPECT_TRUE(panel->timerAnimation->IsPlaying("CounterClose"));
}

TEST_F(ToastPanelTest, CountdownShorterThanHalfASecondIsIgnored) {
    panel->txtCounter->text = "";
    panel->StartTimer(0.4f);
    // Half a second is longer than the refused 0.4 s timer, so a countdown that had started anyway
    // would have shown itself by now.
    fx.Frames(10, kDt);
    EXPECT_EQ(panel->txtCounter->text, "");
    EXPECT_FALSE(panel->timerAnimation->IsPlaying("CounterPopUp"));
}

class MiniToastTest : public TransitionPanelsTest {
  protected:
    MiniToastTest() {
        // Has to precede MiniToastPrefab, which is handed the settings when the prefab is made.
        settings.miniToastHideSeconds = 0.2f;
        prefab = MiniToastPrefab(settings);
    }
    // The reference is good only while the toast lives. Toasts remove themselves after hiding, so
    // a test that runs that far holds an engine::Ref instead.
    MiniToast& Spawn() { return *engine::Instantiate(prefab).GetComponent<MiniToast>(); }
    static DamagePack Hit(float damage, bool critical = false) {
        DamagePack pack;
        pack.Damage = damage;
        pack.IsCritical = critical;
        return pack;
    }
    engine::Prefab prefab;
};

TEST_F(MiniToastTest, DamageUpdatesAddUpToARunningTotal) {
    struct Case {
        const char* name;
        std::vector<float> hits;
        Strings shown;
    };
    // Rounding applies to the running total, not to each hit: 0.4 shows 0, 0.8 shows 1 and 1.2
    // shows 1. Adding up hits already rounded would stay at 0.
    const Case cases[] = {
        {"two car hits", {1.0f, 2.0f}, {"1", "3"}},
        {"fractions round only on show", {0.4f, 0.4f, 0.4f}, {"0", "1", "1"}},
        {"zombie hits", {12.0f, 30.0f, 8.0f}, {"12", "42", "50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& toast = Spawn();
        Strings shown;
        // The first hit loads the toast and the later ones update it. The text is read after each,
        // so every step of the total is compared and not just the last.
        toast.LoadToast(Hit(c.hits.front()), ui::Color(1, 1, 1));
        shown.push_back(toast.txtValue->text);
        for (size_t i = 1; i < c.hits.size(); ++i) {
            fx.Frames(1, kDt);
            toast.UpdateToast(Hit(c.hits[i]));
            shown.push_back(toast.txtValue->text);
        }
        EXPECT_EQ(shown, c.shown);
        engine::Destroy(toast.gameObject());
        fx.Frames(1, kDt);
    }
}

TEST_F(MiniToastTest, CriticalHitIsRedBiggerAndMarked) {
    auto& plain = Spawn();
    plain.LoadToast(Hit(5.0f), settings.palette.damage);
    EXPECT_FALSE(plain.criticalObject->activeSelf());
    EXPECT_EQ(plain.transform().localScale(), engine::Vec3(1.0f));
    // Red, green and blue come from the palette, while the label is expected at full alpha.
    EXPECT_EQ(plain.txtValue->color, engine::Vec4(settings.palette.damage.r, settings.palette.damage.g,
                                                  settings.palette.damage.b, 1.0f));

    auto& critical = Spawn();
    // White goes in but red must come out: a critical hit overrides the caller's colour.
    critical.LoadToast(Hit(9.0f, true), ui::Color(1, 1, 1));
    EXPECT_TRUE(critical.criticalObject->activeSelf());
    EXPECT_EQ(critical.transform().localScale(), engine::Vec3(MiniToast::kCriticalScale));
    EXPECT_EQ(critical.txtValue->color, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    fx.Frames(3, kDt);  // the pop-in animates the label, not the toast's own size
    EXPECT_EQ(critical.transform().localScale(), engine::Vec3(MiniToast::kCriticalScale));
}

TEST_F(MiniToastTest, EveryUpdateRestartsTheLifetimeThenTheToastRemovesItself) {
    auto& toast = Spawn();
    // The Ref turns false when the toast is destroyed, so the end can be checked without touching
    // a dead object.
    const engine::Ref<MiniToast> ref(toast);
    toast.LoadToast("+5", settings.palette.heal);
    EXPECT_EQ(toast.txtValue->text, "+5");
    EXPECT_TRUE(toast.anim->IsPlaying("ToastAnimation"));
    // The three rounds add up to 1.2 s, more than twice the 0.55 s that later suffices to start
    // the hide, so the toast gets through them only if each update restarts its lifetime.
    for (int i = 0; i < 3; ++i) {
        fx.Frames(8, kDt);  // 0.4 s: inside DestroyDelay
        ref->UpdateToast("+" + std::to_string(6 + i));
        EXPECT_TRUE(ref->anim->IsPlaying("ToastUpdateAnimation"));
    }
    EXPECT_EQ(ref->txtValue->text, "+8");
    fx.Frames(11, kDt);  // past DestroyDelay: hiding
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->anim->IsPlaying("ToastHideAnimation"));
    // Six frames are 0.3 s, longer than the 0.2 s hide set in the fixture.
    fx.Frames(6, kDt);
    EXPECT_FALSE(ref) << "the toast outlived its hide animation";
}

TEST(PanelSettingsTest, ShippedContentLoads) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto settings = LoadPanelSettings(content);
    ASSERT_TRUE(settings.ok()) << settings.error();
    EXPECT_FALSE(settings->loadingScreens.empty());
    EXPECT_GE(settings->bodyFontSize, 36);
    EXPECT_GT(settings->baseScreenCoverColor.a, 0.0f);
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
float Luminance(engine::ui::Color c) {
    // Undoes the display encoding of one channel: a straight line near black, a power curve above
    // it. The weights in the return line add up to 1, so white gives 1 and black gives 0.
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(engine::ui::Color a, engine::ui::Color b) {
    // Sorting the two luminances makes the order of the arguments irrelevant. The added 0.05 keeps
    // the divisor above zero: white against black gives 1.05 / 0.05 = 21, and equal colours give
    // 1.
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(PanelSettingsTest, ShippedToastsAreOpaqueAndTheirTextAndRedTagsRead) {
    engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
    auto settings = LoadPanelSettings(content);
    ASSERT_TRUE(settings.ok()) << settings.error();
    const engine::ui::Color back = settings->palette.backdrop;  // behind every toast
    // Contrast leaves alpha out, so the ratios below describe what is seen only if the backdrop is
    // opaque.
    EXPECT_EQ(back.a, 1.0f) << "what lies under a toast must not show through it";
    // Refusals colour a word with the rich-text name, as in "Not enough <color=red>Coins</color>".
    const auto red = engine::ui::Color::FromName("red");
    // FromName may give no colour, and the next line dereferences the result, so the test has to
    // stop here in that case.
    ASSERT_TRUE(red);
    EXPECT_GE(Contrast(*red, back), 4.5f);
    EXPECT_GE(Contrast(settings->palette.text, back), 4.5f);
}

TEST(PanelSettingsTest, BadValuesAreReportedWithFileAndPointer) {
    struct Case {
        const char* name;
        std::string from, to;
        std::string expected;
    };
    // Each from must occur in the shipped file exactly as written, spacing included, so editing
    // those values there means editing them here. The second case empties the list and hands the
    // old entries to a spare key, which keeps the text well-formed JSON.
    const Case cases[] = {
        {"colour not hex", "\"#05080FB8\"", "\"dark\"", "/screen/baseScreenCoverColor"},
        {"no pictures", "\"loadingScreens\": [", "\"loadingScreens\": [], \"unused\": [", "loadingScreens"},
        {"negative delay", "\"startDelay\": 0.2", "\"startDelay\": -1", "/popUpQueue/startDelay"},
    };
    std::ifstream shippedFile(std::string(HORDEWAY_CONTENT_DIR) + "/panels.json");
    const std::string shipped((std::istreambuf_iterator<char>(shippedFile)),
                              std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        // The schema is copied unchanged, so a failed load comes from the altered value and not
        // from a schema that is absent.
        std::filesystem::create_directories(dir / "schemas");
        std::filesystem::copy_file(std::string(HORDEWAY_CONTENT_DIR) + "/schemas/panels.schema.json",
                                   dir / "schemas/panels.schema.json");
        std::string text = shipped;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader reads the file.
        std::ofstream(dir / "panels.json") << text;

        engine::content::ContentRoot content(dir.path());
        auto settings = LoadPanelSettings(content);
        ASSERT_FALSE(settings.ok());
        EXPECT_NE(settings.error().find("panels.json"), std::string::npos) << settings.error();
        EXPECT_NE(settings.error().find(c.expected), std::string::npos) << settings.error();
    }
}

}  // namespace
