// Hit testing order and what the EventSystem delivers for taps, drags and Enter/Space.
#include <SDL2/SDL_keycode.h>

#include "engine/ui/SubmitKeys.h"

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Logs the press callbacks it gets, as "<object>:<kind>" (a button-like target).
class PressRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
  public:
    explicit PressRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

  protected:
    void Add(const char* kind) { _log->push_back(gameObject().name() + ":" + kind); }

  private:
    std::vector<std::string>* _log;
};

// Also takes drags (a scroll-view-like target).
class Recorder : public PressRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    using PressRecorder::PressRecorder;
    void OnBeginDrag(PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("endDrag"); }
};

using HitTestTest = UiFixture;

TEST_F(HitTestTest, TopmostBySortingLayerThenOrderThenHierarchy) {
    // Two overlapping boxes in the root canvas: the later sibling is on top.
    Box(*canvasObject, "First");
    Box(*canvasObject, "Second");
    EXPECT_EQ(TopName(ScreenAt()), "Second");

    // A second root canvas with a higher order draws above the first.
    GameObject& overlay = CreateUiObject(scene(), "Overlay");
    Canvas& overlayCanvas = overlay.AddComponent<Canvas>();
    Box(overlay, "OverlayBox");
    EXPECT_EQ(TopName(ScreenAt()), "OverlayBox");
    overlayCanvas.sortingOrder = -1;
    EXPECT_EQ(TopName(ScreenAt()), "Second");

    // A sorting layer outranks any order on a lower layer.
    canvas->sortingOrder = 100;
    overlayCanvas.SetSortingLayerName("Panels");
    EXPECT_EQ(TopName(ScreenAt()), "OverlayBox");

    // A nested canvas with override sorting lifts its subtree above everything on lower layers.
    GameObject& first = *FindActiveObject(scene(), "First");
    GameObject& lifted = Box(first, "Lifted", {50, 50});
    Canvas& own = lifted.AddComponent<Canvas>();
    EXPECT_EQ(TopName(ScreenAt()), "OverlayBox") << "without override it stays in its parent's group";
    own.overrideSorting = true;
    own.SetSortingLayerName("Tutorial");
    EXPECT_EQ(TopName(ScreenAt()), "Lifted");
    EXPECT_EQ(TopName(ScreenAt({80, 80})), "OverlayBox") << "only the lifted rect is on top";

    // The hit list is topmost first and includes everything under the point.
    const auto hits = EventSystem::Of(scene()).RaycastAll(ScreenAt());
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Lifted", "OverlayBox", "Second", "First"}));
}

TEST_F(HitTestTest, GroupsBlockersMasksAndTargetsDecideWhatIsHit) {
    Box(*canvasObject, "Under");
    GameObject& group = Child(*canvasObject, "Group", {0, 0}, {1, 1}, {0, 0});
    CanvasGroup& cg = group.AddComponent<CanvasGroup>();
    Box(group, "Over");
    EXPECT_EQ(TopName(ScreenAt()), "Over");

    cg.blocksRaycasts = false;
    EXPECT_EQ(TopName(ScreenAt()), "Under") << "a non-blocking group lets touches through";
    cg.blocksRaycasts = true;
    cg.interactable = false;
    EXPECT_EQ(TopName(ScreenAt()), "Over") << "non-interactable still blocks";

    // A full-screen touch blocker swallows touches even where nothing else is.
    GameObject& blocker = Child(*canvasObject, "Blocker", {0, 0}, {1, 1}, {0, 0});
    blocker.AddComponent<TouchBlocker>();
    EXPECT_EQ(TopName(ScreenAt()), "Blocker");
    EXPECT_EQ(TopName({5, 5}), "Blocker");
    blocker.SetActive(false);
    EXPECT_EQ(TopName({5, 5}), "");

    // raycastTarget off: seen but not touched.
    FindActiveObject(scene(), "Over")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TopName(ScreenAt()), "Under");

    // Children of a mask are only touchable inside it.
    GameObject& view = Box(*canvasObject, "View", {100, 100}, {300, 0});
    view.AddComponent<RectMask2D>();
    Box(view, "Row", {400, 50});
    EXPECT_EQ(TopName(ScreenAt({300, 0})), "Row");
    EXPECT_EQ(TopName(ScreenAt({300 + 150, 0})), "") << "outside the mask the row is clipped";
}

TEST_F(HitTestTest, PointerOverUi) {
    Box(*canvasObject, "Panel", {200, 200});
    input.Push({InputEvents::Kind::PointerMove, ScreenAt(), 0});
    Frames(1);
    EXPECT_TRUE(EventSystem::Of(scene()).IsPointerOverGameObject());
    EXPECT_TRUE(IsPointerOverUi());
    input.Push({InputEvents::Kind::PointerMove, ScreenAt({500, 0}), 0});
    Frames(1);
    EXPECT_FALSE(EventSystem::Of(scene()).IsPointerOverGameObject());
}

TEST_F(HitTestTest, OnlyWhatIsOnTheScreenIsTouchable) {
    // Buttons laid out as a page row lays its pages, beside the screen: the hit test alone finds them.
    struct Case {
        const char* name;
        Vec2 screenCentre;  // in pixels
        bool touchable;
    };
    const Vec2 screen(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
    const Case cases[] = {
        {"Middle", screen * 0.5f, true},
        {"CentreInsideTheRightEdge", {screen.x - 1.0f, screen.y * 0.25f}, true},
        {"NextPage", {screen.x * 1.5f, screen.y * 0.5f}, false},
        {"PreviousPage", {-screen.x * 0.5f, screen.y * 0.5f}, false},
        {"CentreJustPastTheRightEdge", {screen.x + 1.0f, screen.y * 0.75f}, false},
        {"Above", {screen.x * 0.5f, screen.y * 1.5f}, false},
        {"Below", {screen.x * 0.5f, -screen.y * 0.5f}, false},
    };
    for (const Case& c : cases) {
        MakeButton(*canvasObject, c.name, {200, 200},
                   (c.screenCentre - screen * 0.5f) / canvas->scaleFactor());
    }
    for (const Case& c : cases) {
        ASSERT_EQ(TopName(c.screenCentre), c.name) << "the hit test finds it wherever it is";
        EXPECT_EQ(IsTouchable(scene(), c.name), c.touchable) << c.name;
    }
}

using ButtonTest = UiFixture;

TEST_F(ButtonTest, ScriptedTapByNameClicksOnce) {
    Button& play = MakeButton(*canvasObject, "PlayButton", {300, 150}, {0, -400});
    int clicks = 0;
    play.onClick += [&clicks] { ++clicks; };
    ASSERT_EQ(FindButton(scene(), "PlayButton"), &play);
    EXPECT_TRUE(IsTouchable(scene(), "PlayButton"));

    ASSERT_TRUE(Press(scene(), "PlayButton").ok());
    Frames(1);
    EXPECT_TRUE(play.IsPressed());
    EXPECT_EQ(clicks, 0) << "the click comes with the release";
    Frames(5);
    EXPECT_EQ(clicks, 1);

    const auto missing = Press(scene(), "NoSuchButton");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("NoSuchButton"), std::string::npos);
}

// A pressed control goes in under the finger and comes back to its size, a scaled one included; a
// slider keeps its size, since its value is read from where the finger lies on it.
TEST_F(ButtonTest, APressedButtonShrinksUntilReleasedAndASliderDoesNot) {
    Button& play = MakeButton(*canvasObject, "PlayButton", {300, 150}, {0, -400});
    play.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& track = Box(*canvasObject, "Volume", {600, 60}, {0, 400});
    track.AddComponent<Slider>();

    for (const char* name : {"PlayButton", "Volume"}) {
        const Vec3 rest = FindActiveObject(scene(), name)->transform().localScale();
        ASSERT_TRUE(Press(scene(), name).ok());
        Frames(1);
        const Vec3 pressed = FindActiveObject(scene(), name)->transform().localScale();
        if (std::string(name) == "PlayButton") {
            EXPECT_LT(pressed.x, rest.x) << name;
            EXPECT_LT(pressed.y, rest.y) << name;
        } else {
            EXPECT_EQ(pressed, rest) << name;
        }
        Frames(5);
        const Vec3 after = FindActiveObject(scene(), name)->transform().localScale();
        EXPECT_NEAR(after.x, rest.x, 1e-5f) << name;
        EXPECT_NEAR(after.y, rest.y, 1e-5f) << name;
    }
}

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheSameInteractableButton) {
    Button& a = MakeButton(*canvasObject, "A", {200, 200}, {-300, 0});
    MakeButton(*canvasObject, "B", {200, 200}, {300, 0});
    int clicks = 0;
    a.onClick += [&clicks] { ++clicks; };
    using K = InputEvents::Kind;

    // Pressed on A, moved off onto B, released there: nothing clicks.
    input.scripted().Queue(
        {{{K::PointerMove, ScreenAt({-300, 0}), 0}, {K::PointerDown, ScreenAt({-300, 0}), 0}}});
    input.scripted().Queue({{{K::PointerMove, ScreenAt({300, 0}), 0}}});
    input.scripted().Queue({{{K::PointerUp, ScreenAt({300, 0}), 0}}});
    Frames(4);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(a.IsPressed()) << "the press ends wherever the release is";

    // Moved off and back before the release: still a click.
    input.scripted().Queue(
        {{{K::PointerMove, ScreenAt({-300, 0}), 0}, {K::PointerDown, ScreenAt({-300, 0}), 0}}});
    input.scripted().Queue({{{K::PointerMove, ScreenAt({0, 0}), 0}}});
    input.scripted().Queue({{{K::PointerUp, ScreenAt({-300, 0}), 0}}});
    Frames(4);
    EXPECT_EQ(clicks, 1);

    // Not interactable (itself or through a group): no click, disabled tint.
    a.interactable = false;
    ASSERT_TRUE(Press(scene(), "A").ok());
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(a.gameObject().GetComponent<Image>()->tint(), a.colors.disabledColor);
    a.interactable = true;
    canvasObject->AddComponent<CanvasGroup>().interactable = false;
    ASSERT_TRUE(Press(scene(), "A").ok());
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, EventsReachTheHandlerAboveTheTouchedGraphic) {
    std::vector<std::string> log;
    GameObject& row = Box(*canvasObject, "Row", {400, 100});
    row.AddComponent<PressRecorder>(&log);
    GameObject& label = Child(row, "Label", {0, 0}, {1, 1}, {0, 0});
    label.AddComponent<Text>().text = "Go";
    ASSERT_TRUE(Press(scene(), "Label").ok());
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Row:down", "Row:up", "Row:click"}));
}

TEST_F(ButtonTest, DragTakesThePressAwayFromAButtonInsideAScrollView) {
    std::vector<std::string> log;
    GameObject& view = Box(*canvasObject, "View", {600, 600});
    view.AddComponent<Recorder>(&log);
    GameObject& item = Box(view, "Item", {200, 200});
    item.AddComponent<PressRecorder>(&log);
    ASSERT_TRUE(Drag(ScreenAt(), ScreenAt({0, 100}), 4).ok());
    Frames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "View:beginDrag", "Item:up", "View:drag",
                                             "View:drag", "View:drag", "View:drag", "View:endDrag"}))
        << "a drag that starts on the item goes to the view; the item gets its up and no click";
    log.clear();
    // A tiny wobble below the drag threshold still clicks the item.
    ASSERT_TRUE(Drag(ScreenAt(), ScreenAt({3, 2}), 2).ok());
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
}

TEST_F(ButtonTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    GameObject& box = Box(*canvasObject, "Sound", {150, 150});
    Toggle& toggle = box.AddComponent<Toggle>();
    GameObject& check = Box(box, "Check", {100, 100});
    check.GetComponent<Image>()->raycastTarget = false;
    toggle.graphic = check.GetComponent<Image>();
    std::vector<bool> seen;
    toggle.onValueChanged += [&seen](bool on) { seen.push_back(on); };
    Frames(1);
    EXPECT_FALSE(check.GetComponent<Image>()->enabled());
    ASSERT_TRUE(Press(scene(), "Sound").ok());
    Frames(3);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.GetComponent<Image>()->enabled());
    toggle.SetIsOnWithoutNotify(false);
    ASSERT_TRUE(Press(scene(), "Sound").ok());
    Frames(3);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

// Enter and Space press the focused button (the one under the mouse) or, with the mouse over no button,
// the one default among the reachable ones, else the only reachable one; never one behind a cover or a
// disabled one, and never a guess among several.
TEST_F(ButtonTest, EnterPressesTheFocusedTheDefaultOrTheOnlyReachableButton) {
    std::vector<std::string> clicks;
    auto make = [&](const std::string& name, Vec2 position) -> Button& {
        Button& b = MakeButton(*canvasObject, name, Vec2(200.0f), position);
        b.onClick.Add(Action<>([&clicks, name] { clicks.push_back(name); }));
        return b;
    };
    auto enter = [&](KeyCode key = SDLK_RETURN) {
        clicks.clear();
        input.scripted().PressKey(key);
        Frames(2);
        return clicks;
    };
    auto moveTo = [&](Vec2 screen) {
        input.scripted().Queue(InputEvents{{{InputEvents::Kind::PointerMove, screen, 0}}});
        Frames(1);
    };
    using Names = std::vector<std::string>;
    const Vec2 nowhere = ScreenAt({0.0f, 800.0f});

    Button& left = make("Left", {-300.0f, 0.0f});
    moveTo(nowhere);
    EXPECT_EQ(enter(), Names{"Left"}) << "the only button";
    EXPECT_EQ(enter(SDLK_SPACE), Names{"Left"});
    EXPECT_EQ(enter(SDLK_KP_ENTER), Names{"Left"});

    Button& right = make("Right", {300.0f, 0.0f});
    EXPECT_EQ(enter(), Names{}) << "two and no default: which one is the player's to say";
    right.gameObject().AddComponent<SubmitDefault>();
    EXPECT_EQ(enter(), Names{"Right"});
    moveTo(ScreenAt({-300.0f, 0.0f}));
    EXPECT_EQ(enter(), Names{"Left"}) << "the button under the mouse wins over the default";

    left.interactable = false;
    EXPECT_EQ(enter(), Names{}) << "a disabled button under the mouse takes nothing, and steals nothing";
    moveTo(nowhere);
    EXPECT_EQ(enter(), Names{"Right"});

    // A panel over the default: the key reaches only what a finger could.
    Box(*canvasObject, "Cover", Vec2(900.0f, 400.0f));
    Frames(1);
    EXPECT_EQ(enter(), Names{});
    make("Ok", {0.0f, 0.0f});
    EXPECT_EQ(enter(), Names{"Ok"}) << "the only button on the panel";
}

// Logs the hover callbacks it gets, as "<object>:enter" and "<object>:exit".
class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    explicit HoverRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnPointerEnter(PointerEventData&) override { _log->push_back(gameObject().name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { _log->push_back(gameObject().name() + ":exit"); }

  private:
    std::vector<std::string>* _log;
};

using HoverTest = UiFixture;

// The hover is a look (and what Enter presses): it follows the pointer and what moves under it on
// every frame the UI is drawn; a UI that nobody draws judges it only when a submit key goes down.
TEST_F(HoverTest, FollowsThePointerWhereTheUiIsDrawnAndOnSubmitKeysElsewhere) {
    using Names = std::vector<std::string>;
    for (const bool drawn : {false, true}) {  // undrawn first: drawing, once begun, goes on
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        std::vector<std::string> log;
        GameObject& box = Box(*canvasObject, "Box", Vec2(200.0f));
        box.AddComponent<HoverRecorder>(&log);
        auto frame = [&] {
            if (drawn) EventSystem::Of(scene()).BuildDrawList();
            Frames(1);
        };
        frame();
        input.scripted().Queue(InputEvents{{{InputEvents::Kind::PointerMove, ScreenAt(), 0}}});
        frame();
        EXPECT_EQ(log, drawn ? Names{"Box:enter"} : Names{});
        log.clear();
        box.GetComponent<RectTransform>()->anchoredPosition = Vec2(400.0f, 0.0f);
        frame();
        EXPECT_EQ(log, drawn ? Names{"Box:exit"} : Names{}) << "the box left the resting pointer";
        box.GetComponent<RectTransform>()->anchoredPosition = Vec2(0.0f);
        input.scripted().PressKey(SDLK_RETURN);
        frame();
        const Names afterKey = drawn ? Names{"Box:exit", "Box:enter"} : Names{"Box:enter"};
        EXPECT_EQ(log, afterKey) << "a submit key judges the hover either way";
        engine::Destroy(box);
        frame();
    }
}

}  // namespace
}  // namespace ui_test
