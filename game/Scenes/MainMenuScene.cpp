/*
 * Builds the menu scene in layers: a 3D street first, then one canvas holding the home, any extra
 * controls, and the toast and loading panels. BuildMainMenuScene picks the paged home when home,
 * chapters and currentChapter are all set, and a single page otherwise. In the paged build the
 * pages come first, because the slider and the developer button need the scroll snap and the home
 * panel made there. Click handlers run after the builders have returned, so they hold engine::Ref
 * handles or copied values, not references to locals. Creation order on the canvas matters too, as
 * later objects cover earlier ones.
 */
#include "game/Scenes/MainMenuScene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Ui.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Debug/DeveloperTools.h"
#include "game/Debug/WorldSkip.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/_UI/Home/CashUIManager.h"
#include "game/_UI/Home/ChapterList.h"
#include "game/_UI/Home/CurrencyBar.h"
#include "game/_UI/Home/HomeBackKey.h"
#include "game/_UI/Home/HomePanel.h"
#include "game/_UI/Home/HomeSetup.h"
#include "game/_UI/Home/MilitaryBasePanel.h"
#include "game/_UI/Home/ShoppingPanel.h"
#include "game/_UI/Home/UpgradePanel.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/MiniBar/QMiniBar.h"
#include "game/_UI/MiniBar/QMiniBarSlider.h"
#include "game/_UI/Transitions/LoadingPanel.h"
#include "game/_UI/Transitions/TransitionPanels.h"

namespace {
namespace ui = engine::ui;

// Shows the chapter reached once the saved resources are up (they wake before any scene object).
class ChapterLabel : public engine::Component {
  public:
    engine::Ref<ui::Text> text;
    // Upper bound for the label; ReachedChapter keeps the shown index below it.
    int chapterCount = 1;

  protected:
    void Start() override {
        if (ui::Text* label = text.Get()) {
            // The index is zero-based, hence the + 1. With chapterCount 10, a Cash value of 4
            // shows CHAPTER 5, and a value of 25 is clamped to index 9 and shows CHAPTER 10.
            label->text = engine::Format("CHAPTER {0}", ReachedChapter(chapterCount) + 1);
        }
    }
};

// Puts both anchors on one point, so size is the rect's own size and position is an offset from
// that point of the parent. The pivot is left alone; a caller that needs another one sets it
// afterwards, as AddReward does.
ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size) {
    auto& rect = ui::RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The text goes on a child of its own, so the parent stays free to carry an image or a button.
// Callers use the returned reference to override the default colour or alignment.
ui::Text& AddLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                   const std::string& content, int fontSize) {
    engine::GameObject& object = ui::CreateUiObject(scene, name, &parent);
    auto& rect = ui::RectTransform::Of(object);
    // Anchors in opposite corners with a zero sizeDelta make the label fill its parent, so only
    // the parent needs placing.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& text = object.AddComponent<ui::Text>();
    text.text = content;
    text.fontSize = fontSize;
    text.fontStyle = ui::Text::FontStyle::Bold;
    text.alignment = ui::TextAnchor::MiddleCenter;
    // A string wider than the rect runs past its sides instead of breaking into a second line.
    text.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    text.color = ui::Color(0.96f, 0.97f, 1.0f, 1.0f);
    return text;
}

// A dusk street seen from the kerb: the car parked under the title, a few blocks behind it.
void BuildBackdrop(engine::Scene& scene, const MainMenuSceneRefs& refs) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().fieldOfView = 50.0f;
    // Far enough back that the car sits small in the band between the chapter card and Play.
    cameraObject.transform().SetLocalPosition({10.0f, 8.5f, -15.0f});
    // The yaw faces the origin, where the car stands: atan(10 / 15) is about 33.7 degrees. The
    // pitch drops the view only about 4.1 units over the 18 units to the car, so the aim passes
    // some 4.4 units above the ground there and the car appears below the screen centre. Change
    // position and angles together.
    cameraObject.transform().SetLocalRotation(engine::Euler(12.8f, -33.7f, 0.0f));

    engine::GameObject& sun = scene.CreateObject("Directional Light");
    sun.transform().SetLocalRotation(engine::Euler(45.0f, -40.0f, 0.0f));
    sun.AddComponent<engine::Light>().intensity = 0.85f;
    auto& settings = scene.Service<engine::RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.30f, 0.34f, 0.44f, 1.0f};
    // The car is about 20 units from the camera, just past the start of the fog, while the
    // farthest block, about 43 units away, stands roughly midway through it.
    settings.fogStartDistance = 15.0f;
    settings.fogEndDistance = 70.0f;

    engine::GameObject& ground = scene.CreateObject("Ground");
    // The slab is 0.1 thick, so lowering its centre by half of that puts the top face at y = 0,
    // the level the blocks stand on.
    ground.transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
    AddBoxLook(ground, {120.0f, 0.1f, 120.0f}, FlatMaterial("Ground", {0.22f, 0.23f, 0.27f, 1.0f}));

    engine::GameObject& car = scene.CreateObject("Car");
    car.transform().SetLocalRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    // The car's colour is passed to the mesh builder, so the material itself is plain white.
    car.AddComponent<engine::MeshRenderer>(CarMesh(refs.carSize, refs.carColor),
                                           FlatMaterial("Car", engine::Vec4(1.0f)));

    // One windows material is made before the loop and given to each block.
    auto windows = GlowMaterial("Windows", engine::Vec4(1.0f));
    // In each entry x and z are the block's place on the ground, but y is its height. The first
    // entry is a block 14 units tall at x = -8, z = 14.
    const engine::Vec3 blocks[] = {{-8.0f, 14.0f, 14.0f},
                                   {4.0f, 9.0f, 18.0f},
                                   {15.0f, 20.0f, 12.0f},
                                   {-18.0f, 11.0f, 4.0f},
                                   {24.0f, 12.0f, 26.0f}};
    for (size_t i = 0; i < std::size(blocks); ++i) {
        const engine::Vec3 size{9.0f, blocks[i].y, 9.0f};
        engine::GameObject& block = scene.CreateObject("Block " + std::to_string(i));
        // The box is positioned by its centre, so half the height lifts its base to the ground: a
        // 14-unit block is centred at y = 7.
        block.transform().SetLocalPosition({blocks[i].x, size.y * 0.5f, blocks[i].z});
        AddBoxLook(block, size, FlatMaterial("Block", BuildingColor(i)));
        // The windows are a child of the block and are built from the same size and index, so they
        // follow the block's position and must change with its size.
        scene.CreateObject("Windows", &block.transform())
            .AddComponent<engine::MeshRenderer>(BuildingWindows(size, i), windows);
    }
}

// ---- The home scene's pages (canvas units on the 1080x1920 reference, portrait) ----
constexpr float kTitleFromTop = 290.0f;
constexpr float kProgressFromTop = 420.0f;
constexpr float kPictureY = 240.0f;  // from the centre
constexpr engine::Vec2 kFrameSize{640.0f, 450.0f};
constexpr float kFrameBorder = 20.0f;
// An arrow centred at 430 reaches from 355 to 505: clear of the frame, which ends at 320, and
// inside the canvas half-width of 540.
constexpr float kArrowX = 430.0f;
constexpr float kArrowSize = 150.0f;
constexpr float kChapterNameY = -75.0f;
constexpr int kVehicleFont = 40;
constexpr float kRewardsY = -185.0f;
constexpr float kInfoY = -130.0f;
// Centred at -130, the plate covers y from -5 to -255. That holds the name (-20 to -130) and the
// rewards (-136 to -234) and leaves 20 units below the frame, whose foot is at 15. Moving one of
// these rows means checking the plate again.
constexpr engine::Vec2 kInfoSize{760.0f, 250.0f};
// Each reward group is 340 wide, so at 190 it spans 20 to 360, and its mirror at -190 leaves a
// 40-unit gap in the middle. Both fit the plate's half-width of 380.
constexpr float kRewardX = 190.0f;
constexpr float kRewardIcon = 78.0f;
constexpr float kPlayAboveBar = 90.0f;
constexpr engine::Vec2 kPlaySize{640.0f, 210.0f};
constexpr float kLockSize = 190.0f;
constexpr int kTitleFont = 140;
constexpr int kProgressFont = 46;
constexpr int kChapterFont = 88;
constexpr int kRewardFont = 64;
constexpr int kPlayFont = 110;
constexpr int kPageTitleFont = 96;
constexpr int kPageBodyFont = 54;
constexpr float kDevButtonFromTop = 160.0f;  // under the coins and stars

ui::Image& AddImage(engine::GameObject& object, const std::string& sprite, ui::Color color) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    // Sliced drawing keeps the rounded corners at their own size when the image is stretched to an
    // arbitrary rect.
    if (sprite == "roundedRect") image.type = ui::Image::Type::Sliced;
    return image;
}

// Makes a round button level with the chapter picture and returns it without a handler;
// BuildHomePage adds the click once the panel is wired.
ui::Button& AddArrow(engine::Scene& scene, engine::GameObject& parent, const char* name, float x, bool left,
                     const HomeLooks& looks) {
    engine::GameObject& arrow = ui::CreateUiObject(scene, name, &parent);
    Place(arrow, {0.5f, 0.5f}, {x, kPictureY}, {kArrowSize, kArrowSize});
    AddImage(arrow, "circle", looks.frame);
    auto& button = arrow.AddComponent<ui::Button>();
    engine::GameObject& glyph = ui::CreateUiObject(scene, "Glyph", &arrow);
    Place(glyph, {0.5f, 0.5f}, {0.0f, 0.0f}, {kArrowSize * 0.55f, kArrowSize * 0.55f});
    // One arrow sprite serves both directions; the left button turns it half a circle.
    if (left) glyph.transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 180.0f));
    // The glyph ignores pointer hits, so the circle under it, which carries the button, receives
    // the tap.
    AddImage(glyph, "arrow", looks.arrow).raycastTarget = false;
    return button;
}

// Builds an icon with a number to its right and returns the number's text, which BuildHomePage
// hands to the panel to fill.
ui::Text& AddReward(engine::Scene& scene, engine::GameObject& page, const char* name, float x,
                    const std::string& sprite, ui::Color color, const HomeLooks& looks) {
    engine::GameObject& group = ui::CreateUiObject(scene, std::string(name) + "Group", &page);
    Place(group, {0.5f, 0.5f}, {x, kRewardsY}, {340.0f, kRewardIcon + 20.0f});
    engine::GameObject& icon = ui::CreateUiObject(scene, "Icon", &group);
    // Anchored to the group's left edge, the 78-unit icon is centred at 49 and spans 10 to 88,
    // which leaves 20 units before the label.
    Place(icon, {0.0f, 0.5f}, {kRewardIcon * 0.5f + 10.0f, 0.0f}, {kRewardIcon, kRewardIcon});
    AddImage(icon, sprite, color).raycastTarget = false;
    engine::GameObject& label = ui::CreateUiObject(scene, name, &group);
    auto& rect = Place(label, {0.0f, 0.5f}, {kRewardIcon + 30.0f, 0.0f}, {230.0f, kRewardIcon + 20.0f});
    // With the pivot on the left edge, the offset of 108 marks where the label starts rather than
    // its centre. It then runs from 108 to 338 inside the 340-unit group; a centred pivot would
    // push it back over the icon.
    rect.pivot = {0.0f, 0.5f};
    auto& text = AddLabel(scene, label, "Text", "0", kRewardFont);
    text.alignment = ui::TextAnchor::MiddleLeft;
    text.color = looks.text;
    return text;
}

// The home page: title, progress, the chapter picture with its arrows, name, rewards and Play.
HomePanel& BuildHomePage(engine::Scene& scene, engine::GameObject& page, const MainMenuSceneRefs& refs) {
    // Dereferenced without a check: this page is only built on the paged path, which requires home
    // to be set.
    const HomeSetup& home = *refs.home;
    const HomeLooks& looks = home.looks;
    auto& panel = page.AddComponent<HomePanel>();

    engine::GameObject& title = ui::CreateUiObject(scene, "Title", &page);
    Place(title, {0.5f, 1.0f}, {0.0f, -kTitleFromTop}, {1000.0f, 180.0f});
    AddLabel(scene, title, "Text", home.texts.title, kTitleFont).color = looks.titleText;

    engine::GameObject& progress = ui::CreateUiObject(scene, "Progress", &page);
    Place(progress, {0.5f, 1.0f}, {0.0f, -kProgressFromTop}, {800.0f, 70.0f});
    auto& progressText = AddLabel(scene, progress, "Text", "", kProgressFont);
    progressText.color = looks.text;
    // The progress text starts empty; CashUIManager receives the label and the format to write it
    // with.
    auto& cash = progress.AddComponent<CashUIManager>();
    cash.amountTxt = engine::Ref<ui::Text>(progressText);
    cash.format = home.texts.progress;

    engine::GameObject& frame = ui::CreateUiObject(scene, "PictureFrame", &page);
    Place(frame, {0.5f, 0.5f}, {0.0f, kPictureY}, kFrameSize);
    AddImage(frame, "roundedRect", looks.frame);
    engine::GameObject& pictureObject = ui::CreateUiObject(scene, kChapterPictureName, &frame);
    // The picture is inset by the border on both sides, so the 640 x 450 frame leaves it 600 x 410
    // and shows as a 20-unit rim.
    Place(pictureObject, {0.5f, 0.5f}, {0.0f, 0.0f}, kFrameSize - engine::Vec2(2.0f * kFrameBorder));
    auto& picture = pictureObject.AddComponent<ChapterPicture>();
    // A pointer into the setup, not a copy, so the HomeSetup has to live as long as the picture.
    picture.palettes = &home.pictures;
    picture.raycastTarget = false;
    // Created after the picture under the same frame, so the lock is drawn over it.
    engine::GameObject& lock = ui::CreateUiObject(scene, kLockedChapterName, &frame);
    Place(lock, {0.5f, 0.5f}, {0.0f, 0.0f}, {kLockSize, kLockSize});
    AddImage(lock, "lock", looks.text).raycastTarget = false;

    auto& previous = AddArrow(scene, page, kPreviousChapterButtonName, -kArrowX, true, looks);
    auto& next = AddArrow(scene, page, kNextChapterButtonName, kArrowX, false, looks);

    // A plate under the name and rewards keeps them readable over the street.
    engine::GameObject& info = ui::CreateUiObject(scene, "ChapterInfo", &page);
    Place(info, {0.5f, 0.5f}, {0.0f, kInfoY}, kInfoSize);
    AddImage(info, "roundedRect", looks.frame).raycastTarget = false;

    engine::GameObject& name = ui::CreateUiObject(scene, kChapterLabelName, &page);
    Place(name, {0.5f, 0.5f}, {0.0f, kChapterNameY}, {900.0f, 110.0f});
    auto& nameText = AddLabel(scene, name, "Text", "", kChapterFont);
    nameText.color = looks.text;

    // The vehicle, at the picture's foot: a helicopter chapter is played by hand.
    engine::GameObject& vehicle = ui::CreateUiObject(scene, "Vehicle", &frame);
    // Anchored to the frame's foot, the 60-unit line covers 10 to 70 units above the frame's lower
    // edge.
    Place(vehicle, {0.5f, 0.0f}, {0.0f, 40.0f}, {600.0f, 60.0f});
    auto& vehicleText = AddLabel(scene, vehicle, "Text", "", kVehicleFont);
    vehicleText.color = looks.text;

    auto& coins = AddReward(scene, page, kCoinRewardLabelName, -kRewardX, "circle", looks.coin, looks);
    auto& stars = AddReward(scene, page, kStarRewardLabelName, kRewardX, "star", looks.star, looks);

    engine::GameObject& play = ui::CreateUiObject(scene, kPlayButtonName, &page);
    // The position is that of the button's centre, so half its height is added to keep the lower
    // edge 90 units above the bar. The centre therefore sits at barHeight + 195 and follows any
    // change of the bar's height.
    Place(play, {0.5f, 0.0f}, {0.0f, home.barHeight + kPlayAboveBar + kPlaySize.y * 0.5f}, kPlaySize);
    auto& playImage = AddImage(play, home.looks.playActive.sprite, home.looks.playActive.color);
    auto& playButton = play.AddComponent<ui::Button>();
    AddLabel(scene, play, "Text", home.texts.play, kPlayFont).color = looks.playText;

    // The panel was added to the page first but is wired only here, once the objects it refers to
    // exist. A control added to this page needs its reference set in this block as well.
    panel.content = engine::Ref<engine::GameObject>(page);
    panel.worldIcon = engine::Ref<ChapterPicture>(picture);
    panel.playButton = engine::Ref<ui::Image>(playImage);
    panel.activePlayButton = looks.playActive;
    panel.inactivePlayButton = looks.playInactive;
    panel.lockedContent = engine::Ref<engine::GameObject>(lock);
    panel.currentChapter = refs.currentChapter;
    panel.txtChapterName = engine::Ref<ui::Text>(nameText);
    panel.txtVehicle = engine::Ref<ui::Text>(vehicleText);
    panel.txtCoinReward = engine::Ref<ui::Text>(coins);
    panel.txtStarReward = engine::Ref<ui::Text>(stars);
    panel.chapterRewardCalculator = refs.rewardCalculator;
    // Despite its name, previewButton holds the arrow that steps back to the previous chapter.
    panel.previewButton = engine::Ref<engine::GameObject>(previous.gameObject());
    panel.nextButton = engine::Ref<engine::GameObject>(next.gameObject());
    panel.chaptersData = refs.chapters->chaptersData;
    panel.loopedChaptersData = refs.chapters->loopedChaptersData;
    panel.chapterNameFormat = home.texts.chapterName;
    panel.rewardFormat = home.texts.reward;
    panel.lockedReward = home.texts.lockedReward;
    panel.notReachedToast = home.texts.notReached;
    panel.lockedTint = looks.lockedTint;
    panel.gameplayScene = refs.gameplayScene;

    // The handlers hold a Ref and look the panel up on each click, so a click that finds no panel
    // does nothing. Back and forward share ChangePreviewIndex, which takes a step of -1 or 1 and
    // not an absolute index.
    const engine::Ref<HomePanel> ref(panel);
    playButton.onClick.Add([ref] {
        if (HomePanel* p = ref.Get()) p->Play();
    });
    previous.onClick.Add([ref] {
        if (HomePanel* p = ref.Get()) p->ChangePreviewIndex(-1);
    });
    next.onClick.Add([ref] {
        if (HomePanel* p = ref.Get()) p->ChangePreviewIndex(1);
    });
    return panel;
}

// A page whose content comes later: an opaque sheet with its title.
void BuildPlainPage(engine::Scene& scene, engine::GameObject& page, const HomePageSetup& setup,
                    const HomeSetup& home) {
    AddImage(page, "", home.looks.pageBackground);
    engine::GameObject& title = ui::CreateUiObject(scene, "Title", &page);
    Place(title, {0.5f, 1.0f}, {0.0f, -kTitleFromTop}, {1000.0f, 160.0f});
    AddLabel(scene, title, "Text", setup.title, kPageTitleFont).color = home.looks.titleText;
    engine::GameObject& body = ui::CreateUiObject(scene, "Body", &page);
    Place(body, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 120.0f});
    AddLabel(scene, body, "Text", home.texts.pageSoon, kPageBodyFont).color = home.looks.text;
    // Attaches the panel type that matches the page's kind, with the page itself as its content. A
    // new kind with its own panel needs a case here.
    switch (setup.kind) {
        case HomePageKind::Shop:
            page.AddComponent<ShoppingPanel>().content = engine::Ref<engine::GameObject>(page);
            break;
        case HomePageKind::Upgrades:
            page.AddComponent<UpgradePanel>().content = engine::Ref<engine::GameObject>(page);
            break;
        case HomePageKind::MilitaryBase:
            page.AddComponent<MilitaryBasePanel>().content = engine::Ref<engine::GameObject>(page);
            break;
        case HomePageKind::TalentTree:  // the talent tree brings its own panel
        // Home pages go to BuildHomePage, so this case only ends the switch.
        case HomePageKind::Home:
            break;
    }
}

// Nests three levels: a view that takes the swipes, a row that the scroll snap uses as its
// content, and one child of the row per page in the order of home.pages. The bar and the developer
// button are attached to the canvas, outside the row.
void BuildPagedHome(engine::Scene& scene, engine::GameObject& canvas, const MainMenuSceneRefs& refs) {
    const HomeSetup& home = *refs.home;
    engine::GameObject& view = ui::CreateUiObject(scene, kPagesName, &canvas);
    ui::RectTransform::Of(view).Stretch();
    // The view takes the swipes that start on no control.
    AddImage(view, "", ui::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::GameObject& row = ui::CreateUiObject(scene, "PageRow", &view);
    ui::RectTransform::Of(row).Stretch();
    auto& snap = view.AddComponent<ui::HorizontalScrollSnap>();
    snap.content = engine::Ref<ui::RectTransform>(ui::RectTransform::Of(row));
    snap.startingPage = home.startPage;

    // Stays null when no page has the Home kind; the skip button below allows for that. With
    // several, the last one built is kept.
    HomePanel* homePanel = nullptr;
    for (const HomePageSetup& setup : home.pages) {
        engine::GameObject& page = ui::CreateUiObject(scene, kPagePrefix + setup.name, &row);
        ui::RectTransform::Of(page).Stretch();
        // The first matching builder wins. Home is always built here; a shop goes to buildShopPage
        // if that is set; the rest, including a shop without that builder, are offered to
        // buildPage. When buildPage is unset or returns false, the page gets the plain sheet.
        if (setup.kind == HomePageKind::Home) {
            homePanel = &BuildHomePage(scene, page, refs);
        } else if (setup.kind == HomePageKind::Shop && refs.buildShopPage) {
            refs.buildShopPage(scene, page, setup);
        } else if (refs.buildPage && refs.buildPage(page, setup)) {
            // The page's own room built it.
        } else {
            BuildPlainPage(scene, page, setup, home);
            // Runs after BuildPlainPage because the roster needs the page and its
            // MilitaryBasePanel in place. A base page already accepted by buildPage does not come
            // this way.
            if (setup.kind == HomePageKind::MilitaryBase && refs.buildMilitaryBase)
                refs.buildMilitaryBase(scene, page);
        }
    }

    // Made after the view, so the bar is drawn over the pages.
    QMiniBar& bar = BuildMiniBar(scene, canvas, home, refs.loseCounter);
    // One currency is enough to build the bar, so either pointer passed on may still be null.
    if (refs.coins || refs.stars) BuildCurrencyBar(scene, canvas, home.looks, refs.coins, refs.stars);
    canvas.AddComponent<HomeBackKey>().bar = engine::Ref<QMiniBar>(bar);
    // Connects the two: the slider gets both the scroll snap and the bar, so it can only be wired
    // after both exist.
    auto& slider = view.AddComponent<QMiniBarSlider>();
    slider.horizontalScrollSnap = engine::Ref<ui::HorizontalScrollSnap>(snap);
    slider.miniBar = engine::Ref<QMiniBar>(bar);

    if (refs.developerTools) {
        engine::GameObject& button =
            BuildDeveloperButton(scene, canvas, kWorldSkipButtonName, "DEV: SKIP", kDevButtonFromTop);
        auto& skip = button.AddComponent<WorldSkip>();
        skip.chapterRewardCalculator = refs.rewardCalculator;
        skip.chaptersData = refs.chapters->chaptersData;
        // Appends the looped chapters to the tool's own list, after the regular ones; the shared
        // ChapterList is not changed.
        skip.chaptersData.insert(skip.chaptersData.end(), refs.chapters->loopedChaptersData.begin(),
                                 refs.chapters->loopedChaptersData.end());
        const engine::Ref<WorldSkip> skipRef(skip);
        const engine::Ref<HomePanel> homeRef =
            homePanel ? engine::Ref<HomePanel>(*homePanel) : engine::Ref<HomePanel>();
        // The skip runs first, so that Cash is read after it. ChangePreviewIndex takes a step,
        // hence the difference: with the preview at 3 and Cash at 5 the step is 2, which leads to
        // chapter index 5.
        button.GetComponent<ui::Button>()->onClick.Add([skipRef, homeRef] {
            if (WorldSkip* tool = skipRef.Get()) tool->SkipCurrentWorld();
            // Show the chapter now reached.
            if (HomePanel* page = homeRef.Get())
                page->ChangePreviewIndex(Fernwick::Cash::Value() - page->previewIndex());
        });
    }
}

// The single-page home of the older wiring: the chapter reached and Play.
void BuildReachedChapterHome(engine::Scene& scene, engine::GameObject& canvas,
                             const MainMenuSceneRefs& refs) {
    engine::GameObject& title = ui::CreateUiObject(scene, "Title", &canvas);
    Place(title, {0.5f, 1.0f}, {0.0f, -330.0f}, {1000.0f, 200.0f});
    AddLabel(scene, title, "Text", "HORDEWAY", 150).color = ui::Color(1.0f, 0.72f, 0.25f, 1.0f);

    engine::GameObject& chapter = ui::CreateUiObject(scene, kChapterLabelName, &canvas);
    Place(chapter, {0.5f, 0.0f}, {0.0f, 640.0f}, {900.0f, 110.0f});
    auto& label = chapter.AddComponent<ChapterLabel>();
    label.chapterCount = refs.chapterCount;
    // CHAPTER 1 is a placeholder that ChapterLabel replaces in its Start.
    label.text = engine::Ref<ui::Text>(AddLabel(scene, chapter, "Text", "CHAPTER 1", 72));

    engine::GameObject& play = ui::CreateUiObject(scene, kPlayButtonName, &canvas);
    Place(play, {0.5f, 0.0f}, {0.0f, 400.0f}, {640.0f, 220.0f});
    play.AddComponent<ui::Image>().color = ui::Color(0.98f, 0.62f, 0.12f, 1.0f);
    auto& button = play.AddComponent<ui::Button>();
    AddLabel(scene, play, "Text", "PLAY", 110).color = ui::Color(0.12f, 0.10f, 0.08f, 1.0f);
    // Captures copies of the callback, the count and the scene name, so a click does not depend on
    // refs still existing.
    button.onClick.Add([select = refs.selectChapter, count = refs.chapterCount, next = refs.gameplayScene] {
        // Read at the click rather than at build time, so progress made since then counts.
        const int chapterIndex = ReachedChapter(count);
        // The chapter has to be selected before the gameplay scene loads. If the callback refuses
        // the index, the error is logged and the player stays on the menu.
        if (!select(chapterIndex)) {
            engine::Log::Error("Play: there is no chapter {} to start", chapterIndex);
            return;
        }
        // Looked up at the click because the loading panel is added to the canvas only after this
        // page.
        if (LoadingPanel* loading = LoadingPanel::Instance()) loading->LoadScene(next);
    });
}
}  // namespace

int ReachedChapter(int chapterCount) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp needs low <= high. A
    // count of 0 or 1 always gives 0; with a count of 10, a Cash value of 12 gives 9 and -1 gives
    // 0.
    return std::clamp(Fernwick::Cash::Value(), 0, std::max(chapterCount, 1) - 1);
}

void BuildMainMenuScene(engine::Scene& scene, const MainMenuSceneRefs& refs) {
    // All three are needed together, as the paged builders dereference home and chapters and the
    // panel is handed currentChapter. With one unset the single page is built, which needs
    // selectChapter instead.
    const bool paged = refs.home && refs.chapters && refs.currentChapter;
    assert(refs.panels && (paged || refs.selectChapter) &&
           "BuildMainMenuScene: set MainMenuSceneRefs.panels, and home, chapters and currentChapter");
    assert((!paged || !refs.chapters->chaptersData.empty()) &&
           "BuildMainMenuScene: the chapter list is empty");
    BuildBackdrop(scene, refs);

    ui::EventSystem::Of(scene);
    engine::GameObject& canvas = ui::CreateUiObject(scene, "Canvas");
    canvas.AddComponent<ui::Canvas>();

    if (paged) {
        BuildPagedHome(scene, canvas, refs);
    } else {
        engine::Log::Warn(
            "MainMenu built without its pages: set MainMenuSceneRefs.home, chapters and currentChapter");
        BuildReachedChapterHome(scene, canvas, refs);
    }
    // Extra controls go in before the toast and loading panels, so those two cover them. Keep the
    // loading panel last, or later controls would show through while a scene loads.
    if (refs.addToCanvas) refs.addToCanvas(scene, canvas);
    BuildToastPanel(scene, canvas, *refs.panels);
    BuildLoadingPanel(scene, canvas, *refs.panels);
}
