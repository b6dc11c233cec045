/*
 * Assembles the helicopter as a small hierarchy: a root carrying the mover, weapon manager and
 * weapon loader, a levelled body with a spinning rotor beneath it, and a gun mount. The camera rig
 * is a separate object that follows the root, with the lens as its child, so a shot's kick can
 * shift the lens while the rig goes on following. BuildHelicopter creates the root first because
 * the body, rig and mount all refer to it, and snaps the camera last, once position and offsets
 * are set.
 */
#include "game/Helicopter/HelicopterBuilder.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Helicopter/HelicopterCameraManager.h"
#include "game/Helicopter/HelicopterMover.h"
#include "game/Helicopter/HelicopterSettings.h"
#include "game/Helicopter/HelicopterWeaponManager.h"
#include "game/Skills/SkillLoader.h"
#include "game/Weapons/SkillWeaponLoader.h"

namespace {
constexpr const char* kRotorClip = "Rotor";

// The body keeps level with its nose along the road, whatever way the helicopter itself looks down; a
// looks-only node, so the gun and the camera keep the helicopter's own frame.
class HelicopterBodyLeveler : public engine::Component {
  public:
    engine::Ref<engine::GameObject> road;

  protected:
    void LateUpdate() override {
        engine::GameObject* target = road.Get();
        if (!target) return;
        engine::Vec3 heading = target->transform().forward();
        // Dropping the vertical part ignores the road's slope. A heading that points straight up
        // or down then has almost no length, and normalizing it would divide by about zero, so the
        // previous rotation is kept.
        heading.y = 0.0f;
        if (glm::length(heading) < 1e-4f) return;
        transform().SetRotation(engine::LookRotation(glm::normalize(heading), engine::kUp));
    }
};
constexpr const char* kLensName = "Main Camera";

void BuildBody(engine::Scene& scene, engine::GameObject& helicopter, engine::GameObject& followed,
               const HelicopterLook& look) {
    const engine::Vec3 s = look.bodySize;
    // 60% of the body colour with full alpha: the default 0.3, 0.36, 0.3 becomes 0.18, 0.216,
    // 0.18.
    const engine::Vec4 dark(look.bodyColor.x * 0.6f, look.bodyColor.y * 0.6f, look.bodyColor.z * 0.6f, 1.0f);
    // Every part is sized and placed in fractions of bodySize, with the nose towards +Z, so a new
    // size keeps the proportions. At the default length of 3.4 the boom is 3.06 long and sits 3.06
    // behind the centre.
    auto hull = engine::Mesh::Combine({
        {engine::Mesh::Box(s), glm::mat4(1.0f), look.bodyColor},
        // Tail boom and fin, so the heading reads from above.
        {engine::Mesh::Box({s.x * 0.25f, s.y * 0.3f, s.z * 0.9f}),
         glm::translate(glm::mat4(1.0f), {0.0f, s.y * 0.15f, -s.z * 0.9f}), dark},
        {engine::Mesh::Box({s.x * 0.1f, s.y * 0.7f, s.z * 0.2f}),
         glm::translate(glm::mat4(1.0f), {0.0f, s.y * 0.45f, -s.z * 1.3f}), dark},
        // Canopy.
        {engine::Mesh::Box({s.x * 0.8f, s.y * 0.5f, s.z * 0.3f}),
         glm::translate(glm::mat4(1.0f), {0.0f, s.y * 0.1f, s.z * 0.55f}),
         engine::Vec4(0.55f, 0.7f, 0.8f, 1.0f)},
    });
    engine::GameObject& graphics = scene.CreateObject("Graphics", &helicopter.transform());
    graphics.AddComponent<HelicopterBodyLeveler>().road = engine::Ref<engine::GameObject>(followed);
    graphics.AddComponent<engine::MeshRenderer>(hull, FlatMaterial("Helicopter", engine::Vec4(1.0f)));

    engine::GameObject& rotor = scene.CreateObject("Rotor", &graphics.transform());
    // Just over the roof: at the default height of 1.2 the rotor sits 0.72 above the centre, where
    // half the hull is 0.6.
    rotor.transform().SetLocalPosition({0.0f, s.y * 0.6f, 0.0f});
    auto blades = engine::Mesh::Combine({
        {engine::Mesh::Box({look.rotorLength, 0.05f, 0.25f}), glm::mat4(1.0f), dark},
        {engine::Mesh::Box({0.25f, 0.05f, look.rotorLength}), glm::mat4(1.0f), dark},
    });
    rotor.AddComponent<engine::MeshRenderer>(blades, FlatMaterial("Rotor", engine::Vec4(1.0f)));
    auto& spin = rotor.AddComponent<engine::Animation>();
    // The looped clip lasts one second, so one pass turns the rotor by rotorDegreesPerSecond; 900
    // is two and a half turns. The two equal crossed blades look the same every 90 degrees, so
    // with a multiple of 90 the jump back to the start does not show.
    spin.clip =
        engine::tween::Clip(kRotorClip, 1.0f, engine::WrapMode::Loop,
                            {engine::tween::SpinTrack(1.0f, {0.0f, look.rotorDegreesPerSecond, 0.0f})});
    spin.AddClip(spin.clip);
    spin.playAutomatically = true;
}

engine::FollowCamera& BuildCameraRig(engine::Scene& scene, engine::GameObject& helicopter,
                                     const HelicopterLook& look) {
    engine::GameObject& rig = scene.CreateObject("HelicopterCamera");
    auto& follow = rig.AddComponent<engine::FollowCamera>();
    follow.target = engine::Ref<engine::GameObject>(helicopter);
    follow.offset = look.cameraOffset;
    follow.lookOffset = look.cameraLookOffset;

    engine::GameObject& lens = scene.CreateObject(kLensName, &rig.transform());
    lens.SetTag("MainCamera");
    lens.AddComponent<engine::Camera>().fieldOfView = look.cameraFieldOfView;

    // Each shot darts the lens forward and back: the gun's weight without moving the aim.
    auto& clips = rig.AddComponent<engine::Animation>();
    // The kick must wait for a shot; HelicopterCameraManager::PlayerCameraAnimation starts it.
    clips.playAutomatically = false;
    engine::AnimationTrack kick = engine::tween::SlideTrack(look.zoomSeconds, {0.0f, 0.0f, look.zoomDistance},
                                                            engine::Vec3(0.0f), engine::Ease::OutQuad);
    // The player sits on the rig but the track must move the lens, so the path has to equal the
    // child's name; sharing kLensName keeps the two in step.
    kick.path = kLensName;
    clips.AddClip(engine::tween::Clip(HelicopterCameraManager::kZoomClip, look.zoomSeconds,
                                      engine::WrapMode::Once, {kick}));
    rig.AddComponent<HelicopterCameraManager>().anim = engine::Ref<engine::Animation>(clips);
    return follow;
}
}  // namespace

engine::GameObject& BuildHelicopter(engine::Scene& scene, engine::GameObject& followed,
                                    HelicopterAssets& assets, SkillAssets& skills) {
    const HelicopterLook& look = assets.helicopter;
    engine::GameObject& helicopter = scene.CreateObject("Helicopter");
    // The same offset the mover starts with, so its first Update does not make the helicopter
    // jump.
    helicopter.transform().SetPosition(followed.transform().position() + HelicopterMover::kHoverOffset);
    BuildBody(scene, helicopter, followed, look);

    engine::FollowCamera& camera = BuildCameraRig(scene, helicopter, look);
    auto& mover = helicopter.AddComponent<HelicopterMover>();
    mover.followingTarget = engine::Ref<engine::GameObject>(followed);
    // The mover needs this reference to snap the camera after it places the helicopter for a new
    // wave.
    mover.vCam = engine::Ref<engine::FollowCamera>(camera);
    helicopter.AddComponent<HelicopterWeaponManager>();

    engine::GameObject& mount = scene.CreateObject("GunMount", &helicopter.transform());
    // Below and ahead of the centre: 0.72 down and 1.02 forward at the default body size.
    mount.transform().SetLocalPosition({0.0f, -look.bodySize.y * 0.6f, look.bodySize.z * 0.3f});
    auto& loader = helicopter.AddComponent<SkillWeaponLoader>();
    // A plain pointer into `skills`, which therefore has to outlive the loader.
    loader.skillDataHolder = &skills.skillDataHolder;
    loader.weaponHolder = engine::Ref<engine::GameObject>(mount);
    loader.vehicleWeapon = skills.FindBase(kHelicopterWeapon);
    // A missing base is logged but does not stop the build: the helicopter is still returned, with
    // the loader's vehicleWeapon null.
    if (!loader.vehicleWeapon)
        engine::Log::Error("skills.json has no base for the helicopter's gun '{}'", kHelicopterWeapon);
    camera.ForcePosition();
    return helicopter;
}
