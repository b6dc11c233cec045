/*
 * Builds the home scene's tutorials in code and wires their references. BuildHomeTutorials makes
 * the screen panel manager and the hand, then the object with the TutorialManager and the two
 * steps as its children. The play button, the TALENTS button, the talent tree and the pop-up queue
 * are looked up in the scene, so they must exist before it is called; a failed lookup leaves the
 * reference empty. Both steps share the one hand.
 */
#include "game/Tutorial/TutorialBuilder.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/Scenes/MainMenuScene.h"
#include "game/Tutorial/Steps/EnterGameTutorial.h"
#include "game/Tutorial/Steps/UpgradeTelentTreeTutorial.h"
#include "game/Tutorial/TutorialHand.h"
#include "game/Tutorial/TutorialHandGraphic.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/_UI/MiniBar/MiniBarBuilder.h"
#include "game/_UI/MiniBar/QMiniBarButton.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/PanelPopUpManager/PopUpPanelMananger.h"
#include "game/_UI/PanelPopUpManager/ScreenPanelManager.h"
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"

namespace ui = engine::ui;

namespace {
constexpr const char* kTutorialLayer = "Tutorial";
// The cover goes over every page, pop-up and toast of the home scene, under the loading panel.
constexpr int kCoverOrder = panel_build::kLoadingOrder - 1;
constexpr float kTapSeconds = 0.7f;
constexpr float kPressedScale = 0.86f;

// Returns the first match, or nullptr. Objects already marked for destruction are passed over,
// since they can still be listed under the same name.
engine::GameObject* FindNamed(engine::Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects()) {
        if (!object->IsDestroyRequested() && object->name() == name) return object.get();
    }
    return nullptr;
}

// Takes the first component in the scene's object order, so it suits kinds a scene holds once.
template <class T>
T* FindComponent(engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (T* c = object->GetComponent<T>()) return c;
    }
    return nullptr;
}

// One looping tap: scale 1 at the start, 0.86 at 0.21 s, back to 1 at 0.42 s, then a rest until
// 0.7 s.
engine::AnimationClipPtr Tap() {
    const engine::Vec4 rest(1.0f), pressed(kPressedScale, kPressedScale, 1.0f, 0.0f);
    // The path names the child that BuildTutorialHand creates under the hand, so the two strings
    // must change together; Press relies on the same name.
    engine::AnimationTrack scale{.path = "Graphic",
                                 .target = engine::TrackTarget::LocalScale,
                                 .sample = engine::Keys({{0.0f, rest, engine::Ease::InOutQuad},
                                                         {kTapSeconds * 0.3f, pressed, engine::Ease::OutQuad},
                                                         {kTapSeconds * 0.6f, rest},
                                                         {kTapSeconds, rest}})};
    return engine::tween::Clip(TutorialHand::kClickClip, kTapSeconds, engine::WrapMode::Loop,
                               {std::move(scale)});
}

// A single 0.21 s move between two scales. The hold clip runs it from 1 to 0.86 and the release
// clip from 0.86 to 1, so release picks up where hold ended.
engine::AnimationClipPtr Press(const char* name, float from, float to) {
    engine::AnimationTrack scale{
        .path = "Graphic",
        .target = engine::TrackTarget::LocalScale,
        .sample = engine::Keys({{0.0f, engine::Vec4(from, from, 1.0f, 0.0f), engine::Ease::OutQuad},
                                {kTapSeconds * 0.3f, engine::Vec4(to, to, 1.0f, 0.0f)}})};
    return engine::tween::Clip(name, kTapSeconds * 0.3f, engine::WrapMode::Once, {std::move(scale)});
}
}  // namespace

// Puts the overlay at order 9 and the hand's own canvas at 10, so the hand draws above the
// blocker, which sits directly on the overlay.
TutorialHand& BuildTutorialHand(engine::Scene& scene, engine::GameObject& parentCanvas) {
    auto& root = panel_build::Overlay(scene, parentCanvas, kTutorialHandName, kTutorialLayer,
                                      TutorialBase::kHandLayer - 1);
    // The overlay draws nothing and takes no touches unless the hand's own blocker is up.
    root.GetComponent<ui::CanvasGroup>()->blocksRaycasts = true;

    auto& blocker = ui::CreateUiObject(scene, "HandTouchBlocker", &root);
    ui::RectTransform::Of(blocker).Stretch();
    auto& blockerImage = blocker.AddComponent<ui::Image>();
    // Fully transparent: the blocker is there to catch touches, not to be seen.
    blockerImage.color = ui::Color(0.0f, 0.0f, 0.0f, 0.0f);

    auto& handObject = ui::CreateUiObject(scene, "Hand", &root);
    auto& handRect = ui::RectTransform::Of(handObject);
    handRect.sizeDelta = TutorialHandGraphic::kDesignSize;
    // The mover places the hand by its pivot, so with the pivot here the fingertip, not the middle
    // of the picture, lands on the target.
    handRect.pivot = TutorialHandGraphic::kFingertip;
    auto& handLayer = handObject.AddComponent<ui::Canvas>();
    // Without this the nested canvas would take its order from the overlay instead of using its
    // own.
    handLayer.overrideSorting = true;
    handLayer.SetSortingLayerName(kTutorialLayer);
    handLayer.sortingOrder = TutorialBase::kHandLayer;
    auto& group = handObject.AddComponent<ui::CanvasGroup>();
    // The hand starts unseen, though its object stays active.
    group.alpha = 0.0f;
    group.blocksRaycasts = false;  // the hand never takes the tap meant for the control under it
    auto& anim = handObject.AddComponent<engine::Animation>();
    // No clip runs until one is asked for.
    anim.playAutomatically = false;
    anim.AddClip(Tap());
    anim.AddClip(Press(TutorialHand::kHoldClip, 1.0f, kPressedScale));
    anim.AddClip(Press(TutorialHand::kReleaseClip, kPressedScale, 1.0f));

    // Scaled about the fingertip, so a tap presses on the spot.
    auto& graphicObject = ui::CreateUiObject(scene, "Graphic", &handObject);
    auto& graphicRect = ui::RectTransform::Of(graphicObject);
    graphicRect.Stretch();
    graphicRect.pivot = TutorialHandGraphic::kFingertip;
    graphicObject.AddComponent<TutorialHandGraphic>();

    auto& hand = handObject.AddComponent<TutorialHand>();
    hand.anim = anim;
    hand.canvasGroup = group;
    hand.handCanvas = handLayer;
    // This is the overlay's canvas, while handCanvas is the one on the hand itself.
    hand.canvas = *root.GetComponent<ui::Canvas>();
    hand.touchBlocker = blocker;
    hand.touchBlockerImg = blockerImage;
    // Stretched over the whole overlay, an active blocker would take touches from the start.
    blocker.SetActive(false);
    return hand;
}

TutorialManager& BuildHomeTutorials(engine::Scene& scene, engine::GameObject& canvas,
                                    const PanelSettings& settings) {
    ScreenPanelManager& screen = BuildScreenPanelManager(scene, canvas, settings);
    screen.GetComponent<ui::Canvas>()->sortingOrder = kCoverOrder;
    TutorialHand& hand = BuildTutorialHand(scene, canvas);

    engine::GameObject& chain = scene.CreateObject(kTutorialsName);
    auto& manager = chain.AddComponent<TutorialManager>();
    // The queue is optional here: without one the manager's reference stays empty and no warning
    // is logged.
    if (auto* queue = FindComponent<PopUpPanelMananger>(scene)) manager.panelManager = *queue;

    // The object's name becomes the key of the stored flag when the component wakes, so changing
    // it would make a finished tutorial run again. The same goes for the talent step below.
    auto& enter =
        scene.CreateObject(kEnterGameTutorialKey, &chain.transform()).AddComponent<EnterGameTutorial>();
    enter.tutorialHand = hand;
    if (engine::GameObject* play = FindNamed(scene, kPlayButtonName)) enter.playButton = *play;

    auto& talents = scene.CreateObject(kUpgradeTalentTreeTutorialKey, &chain.transform())
                        .AddComponent<UpgradeTelentTreeTutorial>();
    talents.tutorialHand = hand;
    // Two things must hold: an object of this name exists and it carries a QMiniBarButton. If
    // either fails, the reference stays empty and the warning below reports it.
    if (engine::GameObject* bar = FindNamed(scene, kTalentsBarButtonName)) {
        if (auto* button = bar->GetComponent<QMiniBarButton>()) talents.miniBarButton = *button;
    }
    if (auto* tree = FindComponent<TalentTreePanel>(scene)) {
        talents.talentTree = *tree;
        // Read from the tree at this moment, so the tree's pop-up must already be set.
        talents.buyMenu = tree->buyMenuUI;
    }
    // Only a warning: the manager is returned all the same. Without the play button,
    // EnterGameTutorial logs an error and ends when it runs; without the TALENTS button, the
    // talent step stays in its first wait and does not take the screen.
    if (!enter.playButton || !talents.miniBarButton || !talents.talentTree)
        engine::Log::Warn(
            "Home tutorials: the play button, the TALENTS button or the talent tree is missing");
    return manager;
}
