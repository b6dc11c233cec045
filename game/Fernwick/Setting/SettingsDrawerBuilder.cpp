/*
 * Assembles the settings drawer in a scene: a root holding the gear button and a drawer strip with
 * three switches. The layout is computed from the constants below, and the strip opens and closes
 * by animating its horizontal scale. Setting and MuteBtn hold the behaviour; the builder gives
 * them sprites and images and routes button clicks to them through Refs. Components are added
 * first and wired afterwards, so the first icon states are set at the end.
 */
#include "game/Fernwick/Setting/SettingsDrawerBuilder.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Fernwick/Setting/MuteBtn.h"
#include "game/Fernwick/Setting/Setting.h"

namespace Fernwick {
namespace {

// Position and size are in canvas units; the position is relative to the anchor in the parent, not
// to the canvas.
engine::GameObject& UiObject(engine::Scene& scene, const char* name, engine::Transform& parent,
                             engine::Vec2 pos, engine::Vec2 size) {
    auto& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchoredPosition = pos;
    rect.sizeDelta = size;
    return object;
}

// Image and button share one object. The image is returned so the caller can hand it to the
// component that later swaps its sprite.
engine::ui::Image& IconButton(engine::GameObject& object, const std::string& sprite,
                              engine::Action<> onClick) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    object.AddComponent<engine::ui::Button>().onClick.Add(std::move(onClick));
    return image;
}

// Canvas units. The drawer is a strip that unfolds leftwards from the gear, on the gear's own row, so
// when open it covers nothing but the empty top edge (never the title under it).
constexpr float kGearSize = 120.0f;
constexpr float kSwitchSize = 100.0f;
constexpr float kSwitchGap = 12.0f;
constexpr float kDrawerPadding = 10.0f;
constexpr float kDrawerFromGear = 10.0f;
// Sets both the drawer's width and the centring of the slots, so it must match the number of
// switches built below.
constexpr int kSwitchCount = 3;
constexpr engine::ui::Color kDrawerPlate{0.06f, 0.07f, 0.1f, 0.85f};

// Its horizontal scale runs 0 -> 1 to open, 1 -> 0 to close, about its right edge.
engine::AnimationClipPtr Unfold(const char* name, float seconds, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    // Only x differs between the two keys; y and z stay at 1, so the strip keeps its height while
    // it unfolds.
    clip->Add({.target = engine::TrackTarget::LocalScale,
               .sample = engine::Keys({{0.0f, {from, 1.0f, 1.0f, 0.0f}, engine::Ease::OutQuad},
                                       {seconds, {to, 1.0f, 1.0f, 0.0f}}})});
    return clip;
}

// The x of switch `slot` (0 leftmost) from the drawer's centre.
float SwitchX(int slot) {
    // The step is 100 + 12 = 112, so slots 0, 1 and 2 sit at -112, 0 and 112. The outer switches
    // end 162 from the centre, which leaves the padding of 10 inside a half width of 172.
    const float step = kSwitchSize + kSwitchGap;
    return (static_cast<float>(slot) - static_cast<float>(kSwitchCount - 1) * 0.5f) * step;
}

}  // namespace

Setting& BuildSettingsDrawer(engine::Scene& scene, engine::Transform& canvas, const SettingsDrawerArt& art) {
    auto& root = UiObject(scene, "Settings", canvas, {0.0f, 0.0f}, {kGearSize, kGearSize});
    // 3 * 100 + 2 * 12 + 2 * 10 = 344 units. The height, 100 + 2 * 10 = 120, equals the gear's
    // size.
    const float drawerWidth =
        kSwitchCount * kSwitchSize + (kSwitchCount - 1) * kSwitchGap + 2 * kDrawerPadding;
    auto& drawer = UiObject(scene, "Drawer", root.transform(), {-kDrawerFromGear, 0.0f},
                            {drawerWidth, kSwitchSize + 2 * kDrawerPadding});
    auto& drawerRect = *drawer.GetComponent<engine::ui::RectTransform>();
    // Anchored to the middle of the root's left edge, with the pivot on the drawer's own right
    // edge. That edge therefore stays 10 units left of the gear while the scale changes.
    drawerRect.anchorMin = drawerRect.anchorMax = {0.0f, 0.5f};
    drawerRect.pivot = {1.0f, 0.5f};
    auto& plate = drawer.AddComponent<engine::ui::Image>();
    plate.sprite = "roundedRect";
    plate.type = engine::ui::Image::Type::Sliced;
    plate.color = kDrawerPlate;
    // Starts closed without playing a clip; the opening clip begins at the same zero scale, so the
    // first click causes no jump.
    drawer.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    auto& anim = drawer.AddComponent<engine::Animation>();
    // The clip names must be the Setting constants, because OnGearClick plays the clips by those
    // names.
    anim.AddClip(Unfold(Setting::kOpenClip, art.slideSeconds, 0.0f, 1.0f));
    anim.AddClip(Unfold(Setting::kCloseClip, art.slideSeconds, 1.0f, 0.0f));

    auto& setting = root.AddComponent<Setting>();
    setting.vibrateOn = art.vibrateOn;
    setting.vibrateOff = art.vibrateOff;
    setting.soundOn = art.soundOn;
    setting.soundOff = art.soundOff;
    setting.anim = anim;
    // The click handlers capture a Ref, so a click after the Setting is destroyed does nothing.
    engine::Ref<Setting> ref = setting;
    IconButton(UiObject(scene, "Gear", root.transform(), {0.0f, 0.0f}, {kGearSize, kGearSize}), art.gear,
               [ref] {
                   if (auto* s = ref.Get()) s->OnGearClick();
               });
    setting.vibrationIcon = IconButton(
        UiObject(scene, "Vibration", drawer.transform(), {SwitchX(2), 0.0f}, {kSwitchSize, kSwitchSize}),
        art.vibrateOn, [ref] {
            if (auto* s = ref.Get()) s->OnVibrateClick();
        });
    setting.soundIcon = IconButton(
        UiObject(scene, "Sound", drawer.transform(), {SwitchX(1), 0.0f}, {kSwitchSize, kSwitchSize}),
        art.soundOn, [ref] {
            if (auto* s = ref.Get()) s->OnSoundClick();
        });

    auto& muteObject =
        UiObject(scene, "Mute", drawer.transform(), {SwitchX(0), 0.0f}, {kSwitchSize, kSwitchSize});
    auto& mute = muteObject.AddComponent<MuteBtn>();
    mute.muteSprite = art.mute;
    mute.unMuteSprite = art.unMute;
    engine::Ref<MuteBtn> muteRef = mute;
    // The unmuted sprite is a starting value; MuteBtn::Refresh replaces it according to the real
    // mute state.
    mute.muteImage = IconButton(muteObject, art.unMute, [muteRef] {
        if (auto* m = muteRef.Get()) m->OnClick();
    });
    // The icons are set now that the images exist (Awake ran before they were wired).
    Setting::LoadSwitches();
    // Makes the same choice as Setting::RefreshIcons, which is private to Setting.
    setting.vibrationIcon->sprite = Setting::isVibrationOn ? art.vibrateOn : art.vibrateOff;
    setting.soundIcon->sprite = Setting::isSoundOn ? art.soundOn : art.soundOff;
    return setting;
}
}  // namespace Fernwick
