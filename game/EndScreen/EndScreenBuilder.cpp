/*
 * Reads the end-of-run video settings and builds the overlay that shows them. The builder creates
 * the video screen with its caption first and the fade above it second, then gives the manager
 * references to the screen, the player and the fade's animation. The manager finds the fade clips
 * by the names it defines itself, so builder and manager have to agree on those constants.
 */
#include "game/EndScreen/EndScreenBuilder.h"

#include "engine/content/Reader.h"
#include "engine/ui/Ui.h"
#include "game/EndScreen/EndScreenManager.h"
#include "game/EndScreen/VideoSurface.h"
#include "game/_UI/Home/HomeSetup.h"
#include "game/_UI/PanelPopUpManager/PanelBuilders.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"

namespace ui = engine::ui;

engine::Result<EndScreenSetup> LoadEndScreenSetup(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kHomeFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kHomeFile, document.value());
    EndScreenSetup setup;
    const engine::content::Reader end = root.Child("endScreen");
    setup.winVideo = end.Require<std::string>("winVideo");
    setup.loseVideo = end.Require<std::string>("loseVideo");
    setup.fadeSeconds = end.Require<float>("fadeSeconds");
    // The struct's own default doubles as the fallback, so it is written in one place.
    setup.sortingOrder = end.Optional<int>("sortingOrder", setup.sortingOrder);
    // Require hands back plain values, so reading faults come to light only here and `setup` must
    // not be used before this check.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return setup;
}

EndScreenManager& BuildEndScreen(engine::Scene& scene, engine::GameObject& canvas,
                                 const EndScreenSetup& setup) {
    auto& root =
        panel_build::Overlay(scene, canvas, kEndScreenName, panel_build::kCoverLayer, setup.sortingOrder);
    // The overlay covers the whole canvas, so without this it would catch presses meant for the
    // panels beneath it.
    if (auto* group = root.GetComponent<ui::CanvasGroup>()) group->blocksRaycasts = false;
    auto& manager = root.AddComponent<EndScreenManager>();

    auto& screen = ui::CreateUiObject(scene, "Screen", &root);
    ui::RectTransform::Of(screen).Stretch();
    auto& player = screen.AddComponent<engine::VideoPlayer>();
    auto& surface = screen.AddComponent<VideoSurface>();
    surface.player = engine::Ref<engine::VideoPlayer>(player);
    surface.raycastTarget = false;
    auto& captionObject = ui::CreateUiObject(scene, "Caption", &screen);
    auto& captionRect = ui::RectTransform::Of(captionObject);
    captionRect.anchorMin = {0.0f, 0.5f};
    captionRect.anchorMax = {1.0f, 0.5f};
    // The anchors span the full width at mid-height, so a width of 0 means exactly as wide as the
    // screen, while 240 is the actual height.
    captionRect.sizeDelta = {0.0f, 240.0f};
    auto& caption = captionObject.AddComponent<ui::Text>();
    caption.fontSize = 140;
    caption.fontStyle = ui::Text::FontStyle::Bold;
    caption.alignment = ui::TextAnchor::MiddleCenter;
    // Lets a caption wider than the screen run past the edges in one line instead of wrapping.
    caption.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    caption.raycastTarget = false;
    surface.caption = engine::Ref<ui::Text>(caption);

    // The fade over the screen: black, invisible until "ActivateScreen".
    auto& fade = ui::CreateUiObject(scene, "Fade", &root);
    // Created after Screen under the same parent, so it is drawn on top of it.
    ui::RectTransform::Of(fade).Stretch();
    auto& fadeImage = fade.AddComponent<ui::Image>();
    fadeImage.color = ui::Color(0.0f, 0.0f, 0.0f, 1.0f);
    fadeImage.raycastTarget = false;
    // The image stays fully opaque and the group's alpha does the hiding, so one value controls
    // how much of the black shows.
    fade.AddComponent<ui::CanvasGroup>().alpha = 0.0f;
    auto& anim = fade.AddComponent<engine::Animation>();
    // The fade has to wait for the manager to ask for it, not start with the scene.
    anim.playAutomatically = false;
    // Both clips take the same fadeSeconds, so covering the screen and uncovering it last equally
    // long.
    anim.AddClip(panel_clips::Open(EndScreenManager::kActivateClip, setup.fadeSeconds));
    anim.AddClip(panel_clips::Close(EndScreenManager::kInactivateClip, setup.fadeSeconds));

    manager.screen = engine::Ref<engine::GameObject>(screen);
    manager.videoPlayer = engine::Ref<engine::VideoPlayer>(player);
    manager.anim = engine::Ref<engine::Animation>(anim);
    manager.winVideo = engine::VideoClips::Get(setup.winVideo);
    manager.loseVideo = engine::VideoClips::Get(setup.loseVideo);
    // Gives the player a clip from the start, before any run has ended.
    player.SetClip(manager.loseVideo);
    return manager;
}
