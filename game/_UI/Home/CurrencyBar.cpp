/*
 * Builds the coin and star plates in the top left corner of the home canvas. BuildCurrencyBar
 * creates the parent object and calls AddPlate per currency, which assembles a background, an icon
 * and a label, then attaches a CurrencyCounter tied to the resource and that label. The returned
 * references let the caller reach the counters; a currency without a resource gets no plate and an
 * empty reference.
 */
#include "game/_UI/Home/CurrencyBar.h"

#include "engine/ui/Ui.h"
#include "game/_UI/Home/CurrencyCounter.h"

namespace ui = engine::ui;

namespace {
// Canvas units on the 1080x1920 reference: clear of the settings gear at the top right and of the title.
constexpr float kFromEdge = 40.0f;
constexpr engine::Vec2 kPlateSize{240.0f, 96.0f};
constexpr float kGap = 20.0f;
constexpr float kIconSize = 64.0f;
constexpr int kFontSize = 50;

engine::Ref<CurrencyCounter> AddPlate(engine::Scene& scene, engine::GameObject& bar, const char* name,
                                      int slot, QResource* resource, const ImageLook& icon,
                                      const HomeLooks& looks) {
    if (!resource) return {};
    engine::GameObject& plate = ui::CreateUiObject(scene, name, &bar);
    auto& rect = ui::RectTransform::Of(plate);
    // Anchors and pivot share the top left corner, so the offset below is simply the distance from
    // the bar's left edge: slot 1 starts at 240 + 20 = 260.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    rect.anchoredPosition = {static_cast<float>(slot) * (kPlateSize.x + kGap), 0.0f};
    rect.sizeDelta = kPlateSize;
    auto& background = plate.AddComponent<ui::Image>();
    background.sprite = "roundedRect";
    background.type = ui::Image::Type::Sliced;
    background.color = looks.frame;
    // Nothing in the plate takes raycasts, so it does not block input to what lies beneath.
    background.raycastTarget = false;

    engine::GameObject& iconObject = ui::CreateUiObject(scene, "Icon", &plate);
    auto& iconRect = ui::RectTransform::Of(iconObject);
    iconRect.anchorMin = iconRect.anchorMax = {0.0f, 0.5f};
    // With a centred pivot the icon's middle sits at 48 and it spans 16 to 80, leaving 12 units
    // before the label, which begins at 92.
    iconRect.anchoredPosition = {kIconSize * 0.5f + 16.0f, 0.0f};
    iconRect.sizeDelta = {kIconSize, kIconSize};
    auto& image = iconObject.AddComponent<ui::Image>();
    icon.ApplyTo(image);
    image.preserveAspect = true;
    image.raycastTarget = false;

    engine::GameObject& labelObject = ui::CreateUiObject(scene, "Amount", &plate);
    auto& labelRect = ui::RectTransform::Of(labelObject);
    // Stretched over the whole plate, then inset, so the label follows any change to kPlateSize.
    labelRect.anchorMin = {0.0f, 0.0f};
    labelRect.anchorMax = {1.0f, 1.0f};
    labelRect.SetOffsetMin({kIconSize + 28.0f, 0.0f});
    labelRect.SetOffsetMax({-16.0f, 0.0f});
    auto& text = labelObject.AddComponent<ui::Text>();
    text.fontSize = kFontSize;
    text.fontStyle = ui::Text::FontStyle::Bold;
    text.alignment = ui::TextAnchor::MiddleLeft;
    text.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    // Large savings shrink to fit rather than run out of the plate.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 28;
    text.resizeTextMaxSize = kFontSize;
    text.color = looks.text;
    text.raycastTarget = false;

    auto& counter = plate.AddComponent<CurrencyCounter>();
    counter.resource = resource;
    counter.label = engine::Ref<ui::Text>(text);
    return engine::Ref<CurrencyCounter>(counter);
}
}  // namespace

CurrencyBar BuildCurrencyBar(engine::Scene& scene, engine::GameObject& canvas, const HomeLooks& looks,
                             QResource* coins, QResource* stars) {
    engine::GameObject& bar = ui::CreateUiObject(scene, kCurrencyBarName, &canvas);
    auto& rect = ui::RectTransform::Of(bar);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    // Y grows upwards, so the negative value moves the bar down from the top edge.
    rect.anchoredPosition = {kFromEdge, -kFromEdge};
    // Room for both plates, 500 by 96, even when only one is built.
    rect.sizeDelta = {2.0f * kPlateSize.x + kGap, kPlateSize.y};
    CurrencyBar made;
    made.coins = AddPlate(scene, bar, kCoinAmountName, 0, coins, {"circle", looks.coin}, looks);
    // Without coins the stars move into slot 0, leaving no gap at the left.
    made.stars = AddPlate(scene, bar, kStarAmountName, coins ? 1 : 0, stars, {"star", looks.star}, looks);
    return made;
}
