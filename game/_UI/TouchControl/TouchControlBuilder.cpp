/*
 * Assembles the panel's object tree in code, then hands references to its parts to one
 * TouchControlPanel component on the root. The root has two children, the marker layer and
 * Content; Content carries the reticle and the magazine box, and both reload indicators hang under
 * that box. Positions come from anchors, pivots and offsets, so they are relative to the parent
 * rectangle and not to screen pixels. Wiring follows once the tree is complete, and showing the
 * panel comes last.
 */
#include "game/_UI/TouchControl/TouchControlBuilder.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Helicopter/HelicopterSettings.h"
#include "game/_UI/TouchControl/TouchControlPanel.h"

namespace ui = engine::ui;

namespace {
constexpr int kClipFontSize = 56;
constexpr int kCaptionFontSize = 36;
// The magazine box sits bottom right, clear of the HUD's bottom strip.
constexpr engine::Vec2 kClipBoxSize{300.0f, 150.0f};
// Measured from the parent's bottom right corner to the box's own, because anchors and pivot are
// both (1, 0): the box spans 340 to 40 units left of the right edge and 330 to 480 above the
// bottom.
constexpr engine::Vec2 kClipBoxPosition{-40.0f, 330.0f};
constexpr float kHitPunch = 0.35f;
constexpr float kHitSeconds = 0.18f;

// Raycasts are off so these pictures don't take pointer hits from other UI; the returned reference
// lets callers set type and fill afterwards.
ui::Image& Picture(engine::GameObject& object, const std::string& sprite, ui::Color color) {
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

ui::Text& Label(engine::GameObject& object, const std::string& text, int size, ui::TextAnchor anchor) {
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = ui::Color(1.0f, 1.0f, 1.0f, 1.0f);
    label.alignment = anchor;
    label.fontStyle = ui::Text::FontStyle::Bold;
    label.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    label.raycastTarget = false;
    return label;
}

engine::GameObject& Stretched(engine::Scene& scene, const char* name, engine::GameObject& parent) {
    auto& object = ui::CreateUiObject(scene, name, &parent);
    ui::RectTransform::Of(object).Stretch();
    return object;
}
}  // namespace

TouchControlPanel& BuildTouchControlPanel(engine::Scene& scene, engine::GameObject& canvas,
                                          HelicopterAssets& assets, bool handAimed) {
    const TouchControlsLook& look = assets.touchControls;
    engine::GameObject& root = Stretched(scene, "TouchControlPanel", canvas);
    // Has to be the root's first child, since MarkerParent takes child 0. It is Content's sibling,
    // so markers placed here don't vanish when Content is switched off.
    Stretched(scene, "AimMarkers", root);
    engine::GameObject& content = Stretched(scene, "Content", root);

    engine::GameObject& aim = ui::CreateUiObject(scene, "Aim", &content);
    auto& aimRect = ui::RectTransform::Of(aim);
    aimRect.anchorMin = aimRect.anchorMax = aimRect.pivot = {0.5f, 0.5f};
    aimRect.sizeDelta = engine::Vec2(look.reticleSize);
    auto& reticle = Picture(aim, "crosshair", ui::Color(1.0f, 1.0f, 1.0f, 0.85f));
    reticle.preserveAspect = true;
    auto& hit = aim.AddComponent<engine::Animation>();
    hit.playAutomatically = false;
    hit.AddClip(engine::tween::Punch(TouchControlPanel::kHitClip, kHitSeconds, engine::Vec3(kHitPunch)));

    engine::GameObject& clipBox = ui::CreateUiObject(scene, "Clip", &content);
    auto& clipRect = ui::RectTransform::Of(clipBox);
    clipRect.anchorMin = clipRect.anchorMax = clipRect.pivot = {1.0f, 0.0f};
    clipRect.anchoredPosition = kClipBoxPosition;
    clipRect.sizeDelta = kClipBoxSize;
    Picture(clipBox, "roundedRect", ui::Color(0.08f, 0.09f, 0.12f, 0.8f)).type = ui::Image::Type::Sliced;
    engine::GameObject& icon = ui::CreateUiObject(scene, "Icon", &clipBox);
    auto& iconRect = ui::RectTransform::Of(icon);
    iconRect.anchorMin = iconRect.anchorMax = iconRect.pivot = {0.0f, 0.5f};
    iconRect.anchoredPosition = {20.0f, 0.0f};
    iconRect.sizeDelta = {90.0f, 90.0f};
    Picture(icon, "bullet", ui::Color(1.0f, 0.85f, 0.4f, 1.0f)).preserveAspect = true;
    engine::GameObject& value = ui::CreateUiObject(scene, "TxtClipValue", &clipBox);
    auto& valueRect = ui::RectTransform::Of(value);
    valueRect.Stretch();
    // The icon ends at 20 + 90 = 110, so the number starts at 120 and stops 24 short of the right
    // edge, which leaves it 300 - 120 - 24 = 156 units.
    valueRect.SetOffsetMin({120.0f, 0.0f});
    valueRect.SetOffsetMax({-24.0f, 0.0f});
    auto& clipText = Label(value, "0", kClipFontSize, ui::TextAnchor::MiddleRight);

    // Full reload: a ring filling round the magazine box, with its caption above.
    engine::GameObject& reload = Stretched(scene, "ReloadContent", clipBox);
    engine::GameObject& ring = ui::CreateUiObject(scene, "Filler", &reload);
    auto& ringRect = ui::RectTransform::Of(ring);
    ringRect.Stretch();
    // Grows the picture 8 units past the box on each side, to 316 by 166, so its rim shows around
    // the box.
    ringRect.SetOffsetMin({-8.0f, -8.0f});
    ringRect.SetOffsetMax({8.0f, 8.0f});
    auto& filler = Picture(ring, "roundedRect", ui::Color(1.0f, 0.45f, 0.15f, 0.55f));
    filler.type = ui::Image::Type::Filled;
    filler.fillMethod = ui::Image::FillMethod::Horizontal;
    filler.fillAmount = 0.0f;
    engine::GameObject& caption = ui::CreateUiObject(scene, "Caption", &reload);
    auto& captionRect = ui::RectTransform::Of(caption);
    // Spans the box's width along its top edge; with the pivot at the bottom, the 56-unit strip
    // starts 12 units above the box.
    captionRect.anchorMin = {0.0f, 1.0f};
    captionRect.anchorMax = {1.0f, 1.0f};
    captionRect.pivot = {0.5f, 0.0f};
    captionRect.sizeDelta = {0.0f, 56.0f};
    captionRect.anchoredPosition = {0.0f, 12.0f};
    Label(caption, "RELOADING", kCaptionFontSize, ui::TextAnchor::MiddleCenter);

    // Quick reload: a thin bar under the box.
    engine::GameObject& quick = ui::CreateUiObject(scene, "QuickReloadContent", &clipBox);
    auto& quickRect = ui::RectTransform::Of(quick);
    // Hung from the box's bottom edge by its top pivot, the bar covers 10 to 28 units below the
    // box. It is a sibling of ReloadContent, so each indicator can be shown without the other.
    quickRect.anchorMin = {0.0f, 0.0f};
    quickRect.anchorMax = {1.0f, 0.0f};
    quickRect.pivot = {0.5f, 1.0f};
    quickRect.sizeDelta = {0.0f, 18.0f};
    quickRect.anchoredPosition = {0.0f, -10.0f};
    Picture(quick, "", ui::Color(0.1f, 0.1f, 0.12f, 0.8f));
    engine::GameObject& quickFill = Stretched(scene, "QuickFiller", quick);
    auto& quickFiller = Picture(quickFill, "", ui::Color(1.0f, 0.85f, 0.4f, 1.0f));
    quickFiller.type = ui::Image::Type::Filled;
    quickFiller.fillMethod = ui::Image::FillMethod::Horizontal;
    quickFiller.fillAmount = 0.0f;

    auto& panel = root.AddComponent<TouchControlPanel>();
    panel.content = engine::Ref<engine::GameObject>(content);
    panel.aim = engine::Ref<engine::GameObject>(aim);
    panel.m_AimAnim = engine::Ref<engine::Animation>(hit);
    panel.aimImage = engine::Ref<ui::Image>(reticle);
    panel.quickFiller = engine::Ref<ui::Image>(quickFiller);
    panel.Filler = engine::Ref<ui::Image>(filler);
    panel.quickReloadContent = engine::Ref<engine::GameObject>(quick);
    panel.txtClipValue = engine::Ref<ui::Text>(clipText);
    panel.reloadContent = engine::Ref<engine::GameObject>(reload);
    // Points into the assets without owning them, so assets has to outlive the panel.
    panel.touchInput = &assets.touchInput;
    panel.hightLimit = look.hightLimit;
    panel.widthLimit = look.widthLimit;
    // Only Content is switched off; the root is left as it is, which keeps the marker layer usable
    // in runs where handAimed is false.
    content.SetActive(false);
    if (handAimed) panel.Show();
    return panel;
}
