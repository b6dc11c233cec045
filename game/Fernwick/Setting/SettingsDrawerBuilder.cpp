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

engine::GameObject& UiObject(engine::Scene& scene, const char* name, engine::Transform& parent,
                             engine::Vec2 pos, engine::Vec2 size) {
    auto& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchoredPosition = pos;
    rect.sizeDelta = size;
    return object;
}

engine::ui::Image& IconButton(engine::GameObject& object, const std::string& sprite,
                              engine::Action<> onClick) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    object.AddComponent<engine::ui::Button>().onClick.Add(std::move(onClick));
    return image;
}

// The drawer unfolds downwards from the gear: its vertical scale runs 0 -> 1 to open, 1 -> 0 to close.
engine::AnimationClipPtr Unfold(const char* name, float seconds, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->Add({.target = engine::TrackTarget::LocalScale,
               .sample = engine::Keys({{0.0f, {1.0f, from, 1.0f, 0.0f}, engine::Ease::OutQuad},
                                       {seconds, {1.0f, to, 1.0f, 0.0f}}})});
    return clip;
}

}  // namespace

Setting& BuildSettingsDrawer(engine::Scene& scene, engine::Transform& canvas, const SettingsDrawerArt& art) {
    auto& root = UiObject(scene, "Settings", canvas, {0.0f, 0.0f}, {120.0f, 120.0f});
    auto& drawer = UiObject(scene, "Drawer", root.transform(), {0.0f, -150.0f}, {120.0f, 220.0f});
    drawer.transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    auto& anim = drawer.AddComponent<engine::Animation>();
    anim.AddClip(Unfold(Setting::kOpenClip, art.slideSeconds, 0.0f, 1.0f));
    anim.AddClip(Unfold(Setting::kCloseClip, art.slideSeconds, 1.0f, 0.0f));

    auto& setting = root.AddComponent<Setting>();
    setting.vibrateOn = art.vibrateOn;
    setting.vibrateOff = art.vibrateOff;
    setting.soundOn = art.soundOn;
    setting.soundOff = art.soundOff;
    setting.anim = anim;
    engine::Ref<Setting> ref = setting;
    IconButton(UiObject(scene, "Gear", root.transform(), {0.0f, 0.0f}, {120.0f, 120.0f}), art.gear, [ref] {
        if (auto* s = ref.Get()) s->OnGearClick();
    });
    setting.vibrationIcon =
        IconButton(UiObject(scene, "Vibration", drawer.transform(), {0.0f, 50.0f}, {100.0f, 100.0f}),
                   art.vibrateOn, [ref] {
                       if (auto* s = ref.Get()) s->OnVibrateClick();
                   });
    setting.soundIcon = IconButton(
        UiObject(scene, "Sound", drawer.transform(), {0.0f, -60.0f}, {100.0f, 100.0f}), art.soundOn, [ref] {
            if (auto* s = ref.Get()) s->OnSoundClick();
        });

    auto& muteObject = UiObject(scene, "Mute", root.transform(), {-140.0f, 0.0f}, {100.0f, 100.0f});
    auto& mute = muteObject.AddComponent<MuteBtn>();
    mute.muteSprite = art.mute;
    mute.unMuteSprite = art.unMute;
    engine::Ref<MuteBtn> muteRef = mute;
    mute.muteImage = IconButton(muteObject, art.unMute, [muteRef] {
        if (auto* m = muteRef.Get()) m->OnClick();
    });
    // The icons are set now that the images exist (Awake ran before they were wired).
    Setting::LoadSwitches();
    setting.vibrationIcon->sprite = Setting::isVibrationOn ? art.vibrateOn : art.vibrateOff;
    setting.soundIcon->sprite = Setting::isSoundOn ? art.soundOn : art.soundOff;
    return setting;
}
}  // namespace Fernwick
