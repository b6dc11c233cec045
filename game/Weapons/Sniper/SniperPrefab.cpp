/*
 * Describes the gun and its marker as prefabs whose functions add child objects and components to
 * the root they are given and wire the references between them. The overload taking the loaded
 * skills only looks up the sniper's refs and passes them to the other one, which nests the
 * marker's and the bullet's templates inside the gun's. The skill refs and the parent function are
 * captured by copy but the looks by reference, which is why the looks must stay alive as long as
 * the templates.
 */
#include "game/Weapons/Sniper/SniperPrefab.h"

#include "engine/anim/PropertyBindings.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Weapons/Projectiles/BulletPrefab.h"
#include "game/Weapons/Sniper/Sniper.h"
#include "game/Weapons/Sniper/SniperAim.h"
#include "game/Weapons/WeaponParts.h"

namespace {
constexpr const char* kAimSprite = "ring";
// The show and hit clips both start from this scale: a marker of size 140 begins at 189, then
// settles at 140 when shown or closes to 112 on a hit.
constexpr float kAimPopScale = 1.35f;

// The Animation sits on the root while the visible ring is its child, so each track is pointed at
// that child by name. The path must match the name the object is created with below.
engine::AnimationTrack OnContent(engine::AnimationTrack track) {
    track.path = "Content";
    return track;
}
}  // namespace

engine::Prefab MakeSniperAimPrefab(const SniperAimLook& look) {
    return engine::Prefab{
        kSniperAimName, [&look](engine::GameObject& root) {
            namespace ui = engine::ui;
            auto& rect = ui::RectTransform::Of(root);
            rect.sizeDelta = {look.size, look.size};
            engine::GameObject& content = ui::CreateUiObject(root.scene(), "Content", &root);
            auto& contentRect = ui::RectTransform::Of(content);
            // Anchors in opposite corners with no extra size make the content fill the root, so
            // only the root needs the size from the look.
            contentRect.anchorMin = {0.0f, 0.0f};
            contentRect.anchorMax = {1.0f, 1.0f};
            contentRect.sizeDelta = {0.0f, 0.0f};
            auto& image = content.AddComponent<ui::Image>();
            image.sprite = kAimSprite;
            image.color = ui::Color(look.color.x, look.color.y, look.color.z, look.color.w);
            // Keeps the ring from taking touches meant for the controls around it.
            image.raycastTarget = false;
            // The fade tracks drive a CanvasGroup's alpha, so the content needs one for them to
            // have an effect.
            content.AddComponent<ui::CanvasGroup>();
            content.SetActive(false);  // shown by the first shot

            auto& anim = root.AddComponent<engine::Animation>();
            // Clips start only when SniperAim asks for them; otherwise one could play as soon as
            // the marker appears.
            anim.playAutomatically = false;
            // The clips run on scaled game time, so they slow down and stop together with the
            // game.
            anim.useUnscaledTime = false;
            const auto alpha = engine::bind::CanvasGroupAlpha();
            anim.AddClip(engine::tween::Clip(
                SniperAim::kShowClip, look.showSeconds, engine::WrapMode::Once,
                {OnContent(engine::tween::FadeTrack(look.showSeconds, 0.0f, 1.0f, alpha)),
                 OnContent(engine::tween::ScaleTrack(look.showSeconds, engine::Vec3(kAimPopScale),
                                                     engine::Vec3(1.0f)))}));
            anim.AddClip(engine::tween::Clip(
                SniperAim::kHideClip, look.hideSeconds, engine::WrapMode::Once,
                {OnContent(engine::tween::FadeTrack(look.hideSeconds, 1.0f, 0.0f, alpha))}));
            // The hit: the ring closes in on the target and fades.
            anim.AddClip(engine::tween::Clip(
                SniperAim::kHitClip, look.hitSeconds, engine::WrapMode::Once,
                {OnContent(engine::tween::ScaleTrack(look.hitSeconds, engine::Vec3(kAimPopScale),
                                                     engine::Vec3(0.8f))),
                 OnContent(engine::tween::FadeTrack(look.hitSeconds, 1.0f, 0.0f, alpha))}));

            auto& aim = root.AddComponent<SniperAim>();
            aim.content = engine::Ref<engine::GameObject>(content);
            aim.anim = engine::Ref<engine::Animation>(anim);
        }};
}

engine::Prefab MakeSniperPrefab(const WeaponSkillRefs& skill, const WeaponLooks& looks,
                                SniperAimParent aimParent) {
    return engine::Prefab{
        kSniperName, [skill, &looks, aimParent](engine::GameObject& root) {
            const SniperLook& look = looks.sniper;
            auto& holder = root.AddComponent<SnipeDataHolder>();
            // The holder needs its assets before the sniper's Start reads damage and cooldown from
            // it.
            holder.Configure(skill.skillData, skill.baseSkillData, skill.talents);

            const GunBody body = BuildGunBody(root, look.body, kSniperName);
            auto& anim = body.graphic->AddComponent<engine::Animation>();
            anim.playAutomatically = false;
            // The recoil track moves the child "Model" below the graphic, so the Animation has to
            // sit on the graphic for that path to resolve. The kick and the turn toward a target
            // then act on different objects and don't overwrite each other.
            anim.AddClip(RecoilClip(Sniper::kLaunchClip, look.recoilSeconds, look.recoilDistance));
            auto& flash = body.attackPoint->AddComponent<engine::ParticleSystem>();
            ConfigureBurst(flash, look.muzzleFlash);

            // Built under the weapon at first; the sniper's Start moves it to the car.
            SimpleTrigger& area = BuildAttackArea(root, look.attackArea);

            auto& sniper = root.AddComponent<Sniper>();
            sniper.dataHolder = engine::Ref<SnipeDataHolder>(holder);
            sniper.snipeGraphic = engine::Ref<engine::GameObject>(*body.graphic);
            // This inner template keeps a reference to look.aim, which is part of looks, so it
            // depends on the same lifetime as the outer one.
            sniper.aimTemplate = MakeSniperAimPrefab(look.aim);
            sniper.aimParent = aimParent;
            sniper.attackPoint = engine::Ref<engine::GameObject>(*body.attackPoint);
            sniper.bulletTemplate = MakeRaycastBulletPrefab(looks.bullet);
            sniper.anim = engine::Ref<engine::Animation>(anim);
            sniper.trigger = engine::Ref<SimpleTrigger>(area);
            sniper.muzzleParticle = engine::Ref<engine::ParticleSystem>(flash);
            sniper.muzzleFlash = look.muzzleFlash;
            // A borrowed pointer, owned by looks. It is null when no clip could be used, and Fire
            // then shoots without a sound.
            sniper.shotSound = looks.sniperShot.get();
            sniper.rotationResetSeconds = look.rotationResetSeconds;
            sniper.aimHeight = look.aim.heightAboveTarget;
        }};
}

engine::Prefab MakeSniperPrefab(const SkillAssets& skills, const WeaponLooks& looks,
                                SniperAimParent aimParent) {
    // The other overload's prefab copies the refs, so they need not outlive this call.
    return MakeSniperPrefab(SkillRefsFor(skills, SnipeDataHolder::kHolderName), looks, std::move(aimParent));
}
