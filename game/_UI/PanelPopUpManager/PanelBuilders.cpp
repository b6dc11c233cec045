/*
 * Builds the scene objects behind the shared panel services and wires them into their components.
 * Overlay makes a full-screen object with its own sorted canvas; BuildScreenPanelManager puts the
 * cover, touch blocker and toast under one such object and hands each part to the manager, which
 * later drives them through those references. The pop-up queue draws nothing itself, so it gets a
 * plain object with no canvas.
 */
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"
#include "game/_UI/PanelPopUpManager/PopUpPanelMananger.h"
#include "game/_UI/PanelPopUpManager/ScreenPanelManager.h"

namespace ui = engine::ui;

namespace {
// The toast strip on the 1080x1920 reference canvas: wide enough for a refusal on one line.
constexpr float kToastWidth = 960.0f;
constexpr float kToastHeight = 140.0f;
// Inset on all four sides of the label, leaving it 960 - 2 * 24 = 912 by 140 - 2 * 24 = 92 units.
constexpr float kToastPadding = 24.0f;
}  // namespace

namespace panel_build {

engine::GameObject& Overlay(engine::Scene& scene, engine::GameObject& parent, std::string name,
                            const char* sortingLayer, int sortingOrder) {
    auto& object = ui::CreateUiObject(scene, std::move(name), &parent);
    ui::RectTransform::Of(object).Stretch();
    auto& canvas = object.AddComponent<ui::Canvas>();
    // Detaches the canvas from its parent's sorting, so that the layer and order below apply to
    // it.
    canvas.overrideSorting = true;
    canvas.SetSortingLayerName(sortingLayer);
    canvas.sortingOrder = sortingOrder;
    object.AddComponent<ui::GraphicRaycaster>();
    object.AddComponent<ui::CanvasGroup>();
    return object;
}

}  // namespace panel_build

PopUpPanelMananger& BuildPopUpPanelMananger(engine::Scene& scene, const PanelSettings& settings) {
    auto& queue = scene.CreateObject("PopUpPanelMananger").AddComponent<PopUpPanelMananger>();
    queue.startDelay = settings.popUpStartDelay;
    return queue;
}

ScreenPanelManager& BuildScreenPanelManager(engine::Scene& scene, engine::GameObject& parentCanvas,
                                            const PanelSettings& settings) {
    auto& root = panel_build::Overlay(scene, parentCanvas, "ScreenPanelManager", panel_build::kCoverLayer,
                                      panel_build::kCoverOrder);
    auto& manager = root.AddComponent<ScreenPanelManager>();
    manager.baseScreenCoverColor = settings.baseScreenCoverColor;

    auto& cover = ui::CreateUiObject(scene, "ScreenCover", &root);
    ui::RectTransform::Of(cover).Stretch();
    auto& coverImage = cover.AddComponent<ui::Image>();
    coverImage.raycastTarget = false;  // dims only; the touch blocker decides what is touchable
    // Starts clear; CoverScreen fades it to baseScreenCoverColor, which is why that colour is
    // stored on the manager and not applied here.
    coverImage.color = ui::Color::Clear();
    manager.screenCover = coverImage;

    auto& blocker = ui::CreateUiObject(scene, "TouchBlocker", &root);
    ui::RectTransform::Of(blocker).Stretch();
    blocker.AddComponent<ui::TouchBlocker>();
    manager.touchBlocker = blocker;

    auto& toast = ui::CreateUiObject(scene, "Toast", &root);
    auto& toastRect = ui::RectTransform::Of(toast);
    // Both anchors sit at the middle of the y = 0 edge and the pivot is the toast's centre, so
    // ShowToast's screenHight is the distance from that edge to the centre: 300 puts the 140-high
    // strip between 230 and 370.
    toastRect.anchorMin = toastRect.anchorMax = engine::Vec2(0.5f, 0.0f);
    toastRect.pivot = engine::Vec2(0.5f, 0.5f);
    toastRect.sizeDelta = engine::Vec2(kToastWidth, kToastHeight);
    auto& group = toast.AddComponent<ui::CanvasGroup>();
    // Invisible until the ShowToast clip raises the alpha; with blocksRaycasts off the strip does
    // not take touches even while shown.
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    auto& anim = toast.AddComponent<engine::Animation>();
    anim.playAutomatically = false;
    // The clip names must match the ones ScreenPanelManager passes to Play.
    anim.AddClip(panel_clips::Open("ShowToast", settings.showPanelSeconds));
    anim.AddClip(panel_clips::Close("HideToast", settings.hidePanelSeconds));
    manager.toastCanvasGroup = group;
    manager.toastAnim = anim;
    manager.toastPlacement = toastRect;

    auto& box = ui::CreateUiObject(scene, "ToastMessage", &toast);
    ui::RectTransform::Of(box).Stretch();
    auto& boxImage = box.AddComponent<ui::Image>();
    boxImage.sprite = "roundedRect";
    boxImage.type = ui::Image::Type::Sliced;
    // Opaque, and dark enough that rich-text red (#FF0000) reads at 4.5:1 on it.
    boxImage.color = settings.palette.backdrop;
    manager.toastMessage = ui::RectTransform::Of(box);

    auto& label = ui::CreateUiObject(scene, "TxtToastMessage", &box);
    auto& labelRect = ui::RectTransform::Of(label);
    labelRect.Stretch();
    labelRect.SetOffsetMin(engine::Vec2(kToastPadding));
    labelRect.SetOffsetMax(engine::Vec2(-kToastPadding));
    auto& text = label.AddComponent<ui::Text>();
    text.fontSize = settings.bodyFontSize;
    text.color = settings.palette.text;
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    manager.txtToastMessage = text;
    return manager;
}
