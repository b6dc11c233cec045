#pragma once
// Small pieces the between-run pages are built from (canvas units on the 1080x1920 reference): placed
// rects, labels, images, buttons, the clips the pop-ups and cards play, and a live currency amount.
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/_UI/MiniBar/ImageLook.h"

class QResource;

namespace meta_parts {

namespace ui = engine::ui;

inline ImageLook Look(const std::string& sprite, ui::Color color) {
    return {sprite, color};
}

/// Anchored at `anchor` (also the pivot), `position` from it, `size` big.
ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size);
/// A child object placed as above.
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size);
/// A child filling its parent.
engine::GameObject& Fill(engine::GameObject& parent, std::string name);
/// A label that takes no touches.
ui::Text& AddText(engine::GameObject& object, const std::string& text, int fontSize, ui::Color color,
                  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter, bool bold = true);
/// An image (sliced for rounded rects); takes touches only when asked.
ui::Image& AddImage(engine::GameObject& object, const ImageLook& look, bool takesTouches = false);
/// A named button with a rounded background and a centred label (its child "Label").
ui::Button& AddButton(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, const ImageLook& look,
                      const std::string& label, int fontSize, ui::Color textColor);

/// The pop-up's "ShowMenu" and "HideMenu" (fade and grow / shrink; the object needs a CanvasGroup).
engine::AnimationClipPtr ShowClip(std::string name);
engine::AnimationClipPtr HideClip(std::string name);
/// A scale kick of the animated object ("BuyComplete", "LockBounce").
engine::AnimationClipPtr KickClip(std::string name);

/// A currency's amount as a whole number ("0" pattern), kept up to date while the label lives.
class ResourceAmountLabel : public engine::Component {
  public:
    QResource* resource = nullptr;
    engine::Ref<ui::Text> text;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnValueChanged(float value);
    bool _subscribed = false;
};

/// An icon and the live amount of `resource` side by side.
engine::GameObject& AddResourceAmount(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                                      engine::Vec2 position, QResource& resource, const ImageLook& icon,
                                      ui::Color textColor);

}  // namespace meta_parts
