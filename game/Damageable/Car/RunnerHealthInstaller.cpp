/*
 * Turns runner.json into a RunnerHealthSettings and wires the car, its HUD and the zombies' damage
 * numbers. Loading comes first, as InstallRunnerHealth asserts on settings and takes sizes,
 * timings and colours from them. The install adds components to a car that already has its Runner
 * and hands them references to one another, with the RunnerHealth it returns at the centre. That
 * RunnerHealth is then passed to a HUD builder, whose display subscribes to it on starting. The
 * damage numbers are wired into the enemy templates instead of the car.
 */
#include "game/Damageable/Car/RunnerHealthInstaller.h"

#include <cassert>
#include <memory>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/anim/Tweens.h"
#include "engine/content/Reader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerAnimator.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/Car/RunnerHealthBarUI.h"
#include "game/Damageable/Car/RunnerHealthHeartUI.h"
#include "game/Damageable/Car/RunnerHealthUI.h"
#include "game/Damageable/Car/RunnerPathFollower.h"
#include "game/Damageable/Car/RunnerShield.h"
#include "game/Damageable/Car/RunnerTakeDamage.h"
#include "game/Damageable/Car/RunnerZombieDogger.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Fernwick/Utilities/ContentReads.h"
#include "game/Skills/DataHolders/RunnerSkillDataLoader.h"
#include "game/Tools/MeshFresnel.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"
#include "game/_UI/Transitions/MiniToast.h"
#include "game/_UI/Transitions/TransitionPanels.h"

namespace {

namespace ui = engine::ui;

// ---- runner.json ------------------------------------------------------------------------------------

engine::Vec4 ToVec4(ui::Color c) {
    return {c.r, c.g, c.b, c.a};
}

engine::Vec3 ReadVec3(const engine::content::Reader& r, std::string_view key, engine::Vec3 fallback) {
    const auto v = r.Optional<std::array<float, 3>>(key, {fallback.x, fallback.y, fallback.z});
    return {v[0], v[1], v[2]};
}

// Without the key the caller's gradient stays in force; with it, the listed keys replace that
// gradient entirely. An item must give 'at', while its colour falls back to white.
Tools::ColorGradient ReadGradient(const engine::content::Reader& r, std::string_view key,
                                  Tools::ColorGradient fallback) {
    if (!r.Has(key)) return fallback;
    std::vector<std::pair<float, engine::Vec4>> keys;
    float last = 0.0f;
    const auto items = r.Child(key).Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const float at = items[i].Require<float>("at");
        // Equal positions are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is reported at the
        // third item. The first key has nothing to be compared with, so its position is free.
        if (i > 0 && at < last) (void)items[i].Child("at").Fail("keys in rising order of 'at'");
        last = at;
        keys.emplace_back(at, ToVec4(Fernwick::ReadHexColor(items[i], "color", ui::Color::White())));
    }
    return Tools::ColorGradient(std::move(keys));
}

// ---- the car -----------------------------------------------------------------------------------------

SimpleTrigger& BuildFlank(engine::Scene& scene, engine::GameObject& car, const char* name, float side,
                          engine::Vec3 carSize, const RunnerHealthSettings& s) {
    engine::GameObject& flank = scene.CreateObject(name, &car.transform());
    // Half the car, the gap and half the flank put the flank's inner face at the car's side. For a
    // car 2 wide with the default flank of 1.2 and no gap, x is 1 + 0 + 0.6 = 1.6, so the volume
    // spans 1.0 to 2.2; side, -1 or 1, mirrors it.
    const float x = side * (carSize.x * 0.5f + s.flankGap + s.flankSize.x * 0.5f);
    flank.transform().SetLocalPosition({x, s.flankSize.y * 0.5f, 0.0f});
    flank.AddComponent<engine::BoxCollider>(s.flankSize).SetTrigger(true);
    return flank.AddComponent<SimpleTrigger>();
}

// A translucent rim over the whole car, sized from its collider; hidden until there is armour.
engine::GameObject& BuildShield(engine::Scene& scene, engine::GameObject& car, engine::Vec3 carSize,
                                const RunnerHealthSettings& s) {
    engine::GameObject& shield = scene.CreateObject(kShieldName, &car.transform());
    // The margin is wanted on both sides of the car, hence twice: a car 2 wide with a margin of
    // 0.25 gets a shell 2.5 wide. Centred at half the car's height, the shell also reaches the
    // margin below the car's origin.
    const engine::Vec3 size = carSize + engine::Vec3(2.0f * s.shieldMargin);
    shield.transform().SetLocalPosition({0.0f, carSize.y * 0.5f, 0.0f});
    auto material = std::make_shared<engine::Material>("Shield", engine::Material::Shading::Rim);
    material->blend = engine::Material::Blend::Additive;
    material->SetColor(s.shieldColor);
    shield.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), material);
    return shield;
}

// The Animation belongs to the car but the moving part is its shield child, so both tracks carry
// kShieldName as their path, the same constant BuildShield names the object with. The clips take
// their names from RunnerShield, and playAutomatically is off so that neither starts by itself.
void AddShieldClips(engine::Animation& anim, const RunnerHealthSettings& s) {
    anim.playAutomatically = false;
    auto idleTrack = engine::tween::BobTrack(s.shieldIdleSeconds, engine::Vec3(0.0f, 0.05f, 0.0f));
    idleTrack.path = kShieldName;
    anim.AddClip(engine::tween::Clip(RunnerShield::kIdleClip, s.shieldIdleSeconds, engine::WrapMode::Loop,
                                     {std::move(idleTrack)}));
    auto hitTrack = engine::tween::PunchTrack(s.shieldHitSeconds, engine::Vec3(0.12f));
    hitTrack.path = kShieldName;
    anim.AddClip(engine::tween::Clip(RunnerShield::kHitClip, s.shieldHitSeconds, engine::WrapMode::Once,
                                     {std::move(hitTrack)}));
}

// Finds the mesh by walking from the car to Graphics and then Body, so that look has to exist
// before the install runs. When a step finds nothing, health.highlight is left as it was and the
// car gets no MeshFresnel.
void AddHitFlash(engine::GameObject& car, RunnerHealth& health, const RunnerHealthSettings& s) {
    engine::Transform* body = car.transform().Find("Graphics");
    if (body) body = body->Find("Body");
    engine::MeshRenderer* renderer = body ? body->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;  // a car without a look (tests of the run alone) has nothing to flash
    auto& flash = car.AddComponent<MeshFresnel>();
    flash.meshRenderer = engine::Ref<engine::MeshRenderer>(*renderer);
    auto overlay = std::make_shared<engine::Material>("CarHitFlash", engine::Material::Shading::Rim);
    overlay->blend = engine::Material::Blend::Additive;
    flash.fresnelEffect = overlay;
    flash.fresnelColor = s.flashColors;
    flash.effectDuration = s.flashSeconds;
    health.highlight = engine::Ref<MeshFresnel>(flash);
}

// An empty list means every layer, but a list whose names are all unknown gives a mask of 0, which
// matches no layer. Names are joined by OR, so a repeated one changes nothing, and an unknown one
// costs a warning and leaves the rest in effect.
uint32_t LayerMask(const std::vector<std::string>& names) {
    if (names.empty()) return engine::Layers::kAllMask;
    uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            engine::Log::Warn("{}: knock-back layer '{}' is not a layer of the game; ignored",
                              kRunnerSettingsFile, name);
            continue;
        }
        mask |= engine::Layers::MaskOf(layer);
    }
    return mask;
}

// ---- the hearts -------------------------------------------------------------------------------------

engine::Prefab HeartPrefab(const RunnerHealthSettings& s) {
    // The settings are captured by value because this builder runs later, when a copy is made, and
    // the reference passed in here may no longer be valid by then.
    return {"Heart", [s](engine::GameObject& root) {
                auto& rect = ui::RectTransform::Of(root);
                rect.sizeDelta = engine::Vec2(s.heartSize);
                auto& element = root.AddComponent<ui::LayoutElement>();
                element.preferredWidthValue = element.preferredHeightValue = s.heartSize;
                auto& empty = root.AddComponent<ui::Image>();
                // A heart is two images of the same sprite: this one on the root keeps the out
                // colour, and its child Fill carries the lit colour. Lighting a heart scales Fill
                // and leaves this image untouched.
                empty.sprite = "heart";
                empty.color = s.heartOutColor;
                empty.raycastTarget = false;

                engine::GameObject& fill = ui::CreateUiObject(root.scene(), "Fill", &root);
                ui::RectTransform::Of(fill).Stretch();
                auto& lit = fill.AddComponent<ui::Image>();
                lit.sprite = "heart";
                lit.color = s.heartLitColor;
                lit.raycastTarget = false;
                // Out until the display lights it.
                fill.transform().SetLocalScale(engine::Vec3(0.0f));

                auto& anim = root.AddComponent<engine::Animation>();
                anim.playAutomatically = false;
                // This clip and the next are each other's reverse, 0 to 1 and 1 to 0, so one
                // begins at the scale where the other ended and the heart does not jump. OutBack
                // goes a little past 1 before it settles. The path sends the scaling to Fill, as
                // the Animation sits on the root.
                auto grow = engine::tween::ScaleTrack(s.heartClipSeconds, engine::Vec3(0.0f),
                                                      engine::Vec3(1.0f), engine::Ease::OutBack);
                grow.path = "Fill";
                anim.AddClip(engine::tween::Clip(RunnerHealthHeartUI::kGainClip, s.heartClipSeconds,
                                                 engine::WrapMode::Once, {std::move(grow)}));
                auto shrink = engine::tween::ScaleTrack(s.heartClipSeconds, engine::Vec3(1.0f),
                                                        engine::Vec3(0.0f), engine::Ease::InQuad);
                shrink.path = "Fill";
                anim.AddClip(engine::tween::Clip(RunnerHealthHeartUI::kLostClip, s.heartClipSeconds,
                                                 engine::WrapMode::Once, {std::move(shrink)}));
                root.AddComponent<RunnerHealthHeartUI>().anim = engine::Ref<engine::Animation>(anim);
            }};
}

}  // namespace

// Starts from the defaults in RunnerHealthSettings and overwrites what the file supplies. The
// hitReaction and clinging blocks are needed, while hitFlash, shield and hearts may be left out
// whole. Finish has to stay after the last read, since the settings are handed out only if it
// succeeds.
engine::Result<RunnerHealthSettings> LoadRunnerHealthSettings(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kRunnerSettingsFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kRunnerSettingsFile, document.value());
    RunnerHealthSettings s;

    const auto hit = root.Child("hitReaction");
    s.invincibilityDuration = hit.Require<float>("invincibilityDuration");
    s.knockBackRadius = hit.Require<float>("knockBackRadius");
    s.knockBackLayers = hit.Optional<std::vector<std::string>>("knockBackLayers", {});

    const auto cling = root.Child("clinging");
    s.positionChange = cling.Require<float>("positionChange");
    s.rotationChanged = cling.Require<float>("rotationChanged");
    s.reactChance = cling.Require<int>("reactChance");
    s.flankSize = ReadVec3(cling, "flankSize", s.flankSize);
    s.flankGap = cling.Optional<float>("flankGap", s.flankGap);

    if (root.Has("hitFlash")) {
        const auto flash = root.Child("hitFlash");
        s.flashSeconds = flash.Require<float>("seconds");
        s.flashColors = ReadGradient(flash, "colors", s.flashColors);
    }
    if (root.Has("shield")) {
        const auto shield = root.Child("shield");
        s.shieldColor = ToVec4(Fernwick::ReadHexColor(
            shield, "color", ui::Color(s.shieldColor.x, s.shieldColor.y, s.shieldColor.z, s.shieldColor.w)));
        s.shieldMargin = shield.Optional<float>("margin", s.shieldMargin);
        s.shieldHitSeconds = shield.Optional<float>("hitSeconds", s.shieldHitSeconds);
        s.shieldIdleSeconds = shield.Optional<float>("idleSeconds", s.shieldIdleSeconds);
    }
    if (root.Has("hearts")) {
        const auto hearts = root.Child("hearts");
        s.heartSize = hearts.Optional<float>("size", s.heartSize);
        s.heartSpacing = hearts.Optional<float>("spacing", s.heartSpacing);
        const auto offset =
            hearts.Optional<std::array<float, 2>>("offset", {s.heartsOffset.x, s.heartsOffset.y});
        s.heartsOffset = {offset[0], offset[1]};
        s.heartLitColor = Fernwick::ReadHexColor(hearts, "litColor", s.heartLitColor);
        s.heartOutColor = Fernwick::ReadHexColor(hearts, "outColor", s.heartOutColor);
        s.heartClipSeconds = hearts.Optional<float>("clipSeconds", s.heartClipSeconds);
        s.takeHitSeconds = hearts.Optional<float>("takeHitSeconds", s.takeHitSeconds);
    }
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return s;
}

// Adds the components in the order in which they need each other: stats, then RunnerHealth, then
// the reaction and the shield that refer to it, and last the dogger with its flanks.
// RunnerSkillDataLoader is the only one checked for being there already, so call this once per
// car.
RunnerHealth& InstallRunnerHealth(engine::GameObject& car, const RunnerHealthSetup& setup) {
    assert(setup.settings && "InstallRunnerHealth: set setup.settings (LoadRunnerHealthSettings)");
    const RunnerHealthSettings& s = *setup.settings;
    Runner* runner = car.GetComponent<Runner>();
    assert(runner && "InstallRunnerHealth: add the Runner to the car first");
    engine::Scene& scene = car.scene();

    // A loader already on the car wins: it is used as it stands and the setup's skill, base and
    // talents are not looked at. Otherwise all three must be given, and the new loader is
    // configured before RunnerHealth gets hold of it.
    auto* stats = car.GetComponent<RunnerSkillDataLoader>();
    if (!stats) {
        assert(setup.skill && setup.base && setup.talents &&
               "InstallRunnerHealth: set setup.skill, base and talents (SkillAssets::RunnerBase()) or add a "
               "configured RunnerSkillDataLoader to the car");
        stats = &car.AddComponent<RunnerSkillDataLoader>();
        stats->Configure(setup.skill, setup.base, setup.talents);
    }

    // This size drives both the shield's shell and the flanks' distance, so the collider must have
    // its final size by now. A car without one counts as a cube of 2, which puts default flanks at
    // x = -1.6 and 1.6.
    const engine::Vec3 carSize = car.GetComponent<engine::BoxCollider>()
                                     ? car.GetComponent<engine::BoxCollider>()->size()
                                     : engine::Vec3(2.0f);

    auto& health = car.AddComponent<RunnerHealth>();
    health.runnerSkillDataLoader = engine::Ref<RunnerSkillDataLoader>(*stats);
    health.runner = engine::Ref<Runner>(*runner);
    health.loseCounter = setup.loseCounter;
    if (auto* animator = car.GetComponent<RunnerAnimator>())
        health.anim = engine::Ref<RunnerAnimator>(*animator);
    if (setup.panels) {
        health.toast = MiniToastPrefab(*setup.panels);
        health.damageColor = setup.panels->palette.damage;
        health.healColor = setup.panels->palette.heal;
    }
    AddHitFlash(car, health, s);

    auto& reaction = car.AddComponent<RunnerTakeDamage>();
    reaction.runner = engine::Ref<Runner>(*runner);
    reaction.health = engine::Ref<RunnerHealth>(health);
    reaction.invincibilityDuration = s.invincibilityDuration;
    reaction.explosionRadius = s.knockBackRadius;
    reaction.damageableLayer = LayerMask(s.knockBackLayers);

    engine::GameObject& shieldObject = BuildShield(scene, car, carSize, s);
    auto& shieldAnim = car.AddComponent<engine::Animation>();
    AddShieldClips(shieldAnim, s);
    auto& shield = car.AddComponent<RunnerShield>();
    shield.anim = engine::Ref<engine::Animation>(shieldAnim);
    shield.runner = engine::Ref<Runner>(*runner);
    shield.health = engine::Ref<RunnerHealth>(health);
    shield.shield = engine::Ref<engine::GameObject>(shieldObject);

    auto& dogger = car.AddComponent<RunnerZombieDogger>();
    if (auto* follower = car.GetComponent<RunnerPathFollower>())
        dogger.pathFollower = engine::Ref<RunnerPathFollower>(*follower);
    dogger.leftTrigger =
        engine::Ref<SimpleTrigger>(BuildFlank(scene, car, kLeftFlankName, -1.0f, carSize, s));
    dogger.rightTrigger =
        engine::Ref<SimpleTrigger>(BuildFlank(scene, car, kRightFlankName, 1.0f, carSize, s));
    dogger.positionChange = s.positionChange;
    dogger.rotationChanged = s.rotationChanged;
    dogger.reactChance = s.reactChance;
    return health;
}

engine::GameObject& BuildRunnerHealthHud(engine::GameObject& uiParent, RunnerHealth& health,
                                         const RunnerHealthSettings& s) {
    engine::Scene& scene = uiParent.scene();
    engine::GameObject& root = ui::CreateUiObject(scene, kRunnerHealthHudName, &uiParent);
    auto& rect = ui::RectTransform::Of(root);
    // The row fills the slot it is given, hearts centred in it.
    rect.Stretch();
    // On a stretched rect the offset slides the whole area and leaves its size alone: the default
    // (-40, -60) moves it 40 units left and 60 down.
    rect.anchoredPosition = s.heartsOffset;

    engine::GameObject& row = ui::CreateUiObject(scene, "Hearts", &root);
    ui::RectTransform::Of(row).Stretch();
    auto& layout = row.AddComponent<ui::HorizontalLayoutGroup>();
    layout.spacing = s.heartSpacing;
    layout.childAlignment = ui::TextAnchor::MiddleCenter;
    // Without forced expansion the hearts stay at their preferred size and close together: three
    // of 88 with a spacing of 10 take 3 * 88 + 2 * 10 = 284 units, centred in the row.
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;

    auto& shake = root.AddComponent<engine::Animation>();
    shake.playAutomatically = false;
    // RunnerHealthUI calls Rewind and Play with no name, so the punch has to be the default clip
    // as well as being added to the list.
    shake.clip = engine::tween::Punch("TakeHit", s.takeHitSeconds, engine::Vec3(0.15f));
    shake.AddClip(shake.clip);

    auto& display = root.AddComponent<RunnerHealthUI>();
    display.parentHolder = engine::Ref<engine::GameObject>(row);
    display.runnerHealthHeartUI = HeartPrefab(s);
    display.takeHitAnimation = engine::Ref<engine::Animation>(shake);
    display.runnerHealth = engine::Ref<RunnerHealth>(health);
    return root;
}

engine::GameObject& BuildRunnerHealthBarHud(engine::GameObject& uiParent, RunnerHealth& health) {
    engine::Scene& scene = uiParent.scene();
    engine::GameObject& root = ui::CreateUiObject(scene, kRunnerHealthBarName, &uiParent);
    ui::RectTransform::Of(root).Stretch();
    auto& back = root.AddComponent<ui::Image>();
    back.sprite = "roundedRect";
    back.type = ui::Image::Type::Sliced;
    back.color = ui::Color{0.08f, 0.1f, 0.14f, 0.85f};
    back.raycastTarget = false;

    engine::GameObject& fillObject = ui::CreateUiObject(scene, "Fill", &root);
    auto& fillRect = ui::RectTransform::Of(fillObject);
    fillRect.Stretch();
    // On a stretched rect sizeDelta is relative to the parent, so -16 makes the fill 16 units
    // smaller than the background on both axes: 384 by 44 inside 400 by 60.
    fillRect.sizeDelta = engine::Vec2(-16.0f);
    auto& fill = fillObject.AddComponent<ui::Image>();
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    fill.fillOrigin = ui::Image::kOriginLeft;
    fill.raycastTarget = false;

    engine::GameObject& valueObject = ui::CreateUiObject(scene, "Value", &root);
    ui::RectTransform::Of(valueObject).Stretch();
    auto& value = valueObject.AddComponent<ui::Text>();
    value.fontSize = 40;
    value.fontStyle = ui::Text::FontStyle::Bold;
    value.alignment = ui::TextAnchor::MiddleCenter;
    value.color = ui::Color::White();
    value.raycastTarget = false;

    // The armour's number sits just above the bar's right end while there is armour.
    engine::GameObject& shield = ui::CreateUiObject(scene, "Shield", &root);
    auto& shieldRect = ui::RectTransform::Of(shield);
    // Anchored to the bar's top right corner and pivoted on its own bottom right corner, the box
    // stands on the bar with right edges flush; the 6 in anchoredPosition is the gap between them.
    shieldRect.anchorMin = shieldRect.anchorMax = engine::Vec2(1.0f, 1.0f);
    shieldRect.pivot = engine::Vec2(1.0f, 0.0f);
    shieldRect.sizeDelta = {160.0f, 56.0f};
    shieldRect.anchoredPosition = {0.0f, 6.0f};
    auto& shieldText = shield.AddComponent<ui::Text>();
    shieldText.fontSize = 36;
    shieldText.fontStyle = ui::Text::FontStyle::Bold;
    shieldText.alignment = ui::TextAnchor::MiddleRight;
    shieldText.color = ui::Color{0.45f, 0.78f, 1.0f, 1.0f};
    shieldText.raycastTarget = false;
    shield.SetActive(false);

    auto& anim = root.AddComponent<engine::Animation>();
    anim.playAutomatically = false;
    // The names must be the constants that RunnerHealthBarUI plays by. Falling low gets the
    // stronger and longer punch, 0.08 over 0.4 seconds against 0.04 over 0.25 for the recovery.
    anim.AddClip(engine::tween::Punch(RunnerHealthBarUI::kLowClip, 0.4f, engine::Vec3(0.08f)));
    anim.AddClip(engine::tween::Punch(RunnerHealthBarUI::kHighClip, 0.25f, engine::Vec3(0.04f)));

    auto& bar = root.AddComponent<RunnerHealthBarUI>();
    // Needs to be in place before the bar's Start, which returns without subscribing when the
    // reference is empty and does not try again.
    bar.runnerHealth = engine::Ref<RunnerHealth>(health);
    // One image serves both roles: fillAmount carries the ratio and color the gradient, so the two
    // writes do not clash.
    bar.healthBar = engine::Ref<ui::Image>(fill);
    bar.healthBarGraphic = engine::Ref<ui::Image>(fill);
    bar.txtValue = engine::Ref<ui::Text>(value);
    bar.shieldContent = engine::Ref<engine::GameObject>(shield);
    bar.txtShieldValue = engine::Ref<ui::Text>(shieldText);
    bar.healthAnim = engine::Ref<engine::Animation>(anim);
    // Red when nearly gone, amber at half, green when whole.
    bar.healthBarColors = Tools::ColorGradient({{0.0f, engine::Vec4(0.9f, 0.22f, 0.2f, 1.0f)},
                                                {0.5f, engine::Vec4(0.98f, 0.72f, 0.2f, 1.0f)},
                                                {1.0f, engine::Vec4(0.36f, 0.85f, 0.38f, 1.0f)}});
    return root;
}

// Builds one display function and hooks it into the kinds' templates by wrapping their builders,
// so zombies built from then on carry it. The wrapper keeps the old builder inside, so a second
// call would wrap the wrapper.
void InstallZombieDamageNumbers(EnemyAssets& enemies, const PanelSettings& panels) {
    engine::Prefab toast = MiniToastPrefab(panels);
    // The counter sits behind a shared pointer because a lambda's call operator is const: a plain
    // int captured by copy could not be stepped. As the zombies share this one function, they
    // climb one ladder between them.
    auto show = std::make_shared<const EnemyHealth::ShowDamage>(
        [toast, next = std::make_shared<int>(0)](const DamagePack& pack, engine::Vec3 position) {
            // Numbers of a burst of hits step up in a short ladder and spread sideways, so they never
            // pile onto one spot (cosmetic randomness: the run's own stream is not touched).
            constexpr int kRungs = 4;
            constexpr float kRungHeight = 0.45f;
            constexpr float kSpread = 0.6f;
            // Steps through 0, 1, 2, 3 and back to 0, so successive numbers start 0, 0.45, 0.9 and
            // 1.35 above the hit position and the fifth is level with the first.
            const int rung = (*next)++ % kRungs;
            position +=
                engine::Vec3(engine::Random::Cosmetic().Range(-kSpread, kSpread), rung * kRungHeight, 0.0f);
            engine::GameObject& copy = engine::Instantiate(toast, position, glm::identity<engine::Quat>());
            if (auto* number = copy.GetComponent<MiniToast>()) number->LoadToast(pack, ui::Color::White());
        });
    // Every zombie holds the one show through a shared pointer (no heap block of its own), instead of a
    // copy of the toast's template and its settings each.
    for (auto& kind : enemies.kinds) {
        engine::Prefab& zombie = kind->data.enemy;
        if (!zombie) continue;
        // The old builder is moved into the wrapper before the assignment replaces it. It has to
        // run first, because EnemyHealth is looked up on the object it has just built; a zombie
        // without one is left as built.
        zombie.build = [build = std::move(zombie.build), show](engine::GameObject& root) {
            build(root);
            if (auto* health = root.GetComponent<EnemyHealth>()) health->miniToast = show;
        };
    }
}
