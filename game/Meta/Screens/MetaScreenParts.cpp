/*
 * Builds the basic UI pieces of the between-run pages, each helper resting on the simpler ones:
 * Child creates and places an object, AddImage and AddText dress it, and AddButton and
 * AddResourceAmount combine them. The helpers return references to objects the scene holds, so
 * callers can adjust them further. The amount label is the one piece with behaviour of its own: it
 * subscribes to its resource in Start and lets go in OnDestroy.
 */
#include "game/Meta/Screens/MetaScreenParts.h"

#include "engine/anim/Tweens.h"
#include "engine/core/TextFormat.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"

namespace meta_parts {

namespace {
constexpr float kShowSeconds = 0.18f;
constexpr float kHideSeconds = 0.12f;
constexpr float kKickSeconds = 0.3f;
constexpr float kAmountIcon = 70.0f;
constexpr int kAmountFont = 56;
}  // namespace

ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size) {
    auto& rect = ui::RectTransform::Of(object);
    // Sharing one point for both anchors and the pivot makes sizeDelta the plain size and position
    // the offset between matching points: anchor {0, 0.5} at {0, 0} puts the left middle of the
    // rect on the left middle of its parent.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& object = ui::CreateUiObject(parent.scene(), std::move(name), &parent);
    Place(object, anchor, position, size);
    return object;
}

engine::GameObject& Fill(engine::GameObject& parent, std::string name) {
    engine::GameObject& object = ui::CreateUiObject(parent.scene(), std::move(name), &parent);
    ui::RectTransform::Of(object).Stretch();
    return object;
}

ui::Text& AddText(engine::GameObject& object, const std::string& text, int fontSize, ui::Color color,
                  ui::TextAnchor alignment, bool bold) {
    auto& label = object.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = bold ? ui::Text::FontStyle::Bold : ui::Text::FontStyle::Normal;
    label.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    label.raycastTarget = false;
    return label;
}

ui::Image& AddImage(engine::GameObject& object, const ImageLook& look, bool takesTouches) {
    auto& image = object.AddComponent<ui::Image>();
    look.ApplyTo(image);
    // Slicing keeps the rounded corners in shape when the rect is much wider than it is tall.
    if (look.sprite == "roundedRect") image.type = ui::Image::Type::Sliced;
    // Only picture sprites keep their proportions. The background shapes and an empty sprite have
    // to fill the whole rect, whatever its shape.
    image.preserveAspect = !look.sprite.empty() && look.sprite != "roundedRect" && look.sprite != "white";
    image.raycastTarget = takesTouches;
    return image;
}

ui::Button& AddButton(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, const ImageLook& look,
                      const std::string& label, int fontSize, ui::Color textColor) {
    engine::GameObject& object = Child(parent, std::move(name), anchor, position, size);
    // The background is what receives the touches. The label laid over it takes none, so a press
    // on the text still reaches the button.
    AddImage(object, look, true);
    auto& button = object.AddComponent<ui::Button>();
    AddText(Fill(object, "Label"), label, fontSize, textColor);
    return button;
}

engine::AnimationClipPtr ShowClip(std::string name) {
    return panel_clips::Open(std::move(name), kShowSeconds);
}

engine::AnimationClipPtr HideClip(std::string name) {
    return panel_clips::Close(std::move(name), kHideSeconds);
}

engine::AnimationClipPtr KickClip(std::string name) {
    // The punch is 0.12 on all three axes and plays once.
    return engine::tween::Clip(std::move(name), kKickSeconds, engine::WrapMode::Once,
                               {engine::tween::PunchTrack(kKickSeconds, engine::Vec3(0.12f))});
}

void ResourceAmountLabel::Start() {
    if (!resource) return;
    resource->ValueChangedEvent.Add(this, &ResourceAmountLabel::OnValueChanged);
    // Remembers that the handler was really added, so OnDestroy removes nothing when Start never
    // ran or found no resource.
    _subscribed = true;
    // Shows the present amount at once; otherwise the label would keep its initial "0" until the
    // next change.
    OnValueChanged(resource->Value());
}

void ResourceAmountLabel::OnDestroy() {
    if (_subscribed && resource)
        resource->ValueChangedEvent.Remove(this, &ResourceAmountLabel::OnValueChanged);
    _subscribed = false;
}

void ResourceAmountLabel::OnValueChanged(float value) {
    // The text is a separate object and may be gone before this component, in which case the
    // change is ignored.
    if (ui::Text* label = text.Get()) label->text = engine::Format("{0:0}", value);
}

engine::GameObject& AddResourceAmount(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                                      engine::Vec2 position, QResource& resource, const ImageLook& icon,
                                      ui::Color textColor) {
    engine::GameObject& group =
        Child(parent, std::move(name), anchor, position, {320.0f, kAmountIcon + 10.0f});
    AddImage(Child(group, "Icon", {0.0f, 0.5f}, {0.0f, 0.0f}, engine::Vec2(kAmountIcon)), icon);
    // The amount starts 70 + 16 = 86 units from the left edge and is 320 - 86 = 234 wide, so it
    // ends exactly at the right edge of the group.
    engine::GameObject& amount = Child(group, "Amount", {0.0f, 0.5f}, {kAmountIcon + 16.0f, 0.0f},
                                       {320.0f - kAmountIcon - 16.0f, kAmountIcon + 10.0f});
    auto& label = group.AddComponent<ResourceAmountLabel>();
    // Held as a raw pointer and used again in OnDestroy, so the resource must outlive the label.
    label.resource = &resource;
    label.text = AddText(amount, "0", kAmountFont, textColor, ui::TextAnchor::MiddleLeft);
    return group;
}

}  // namespace meta_parts
