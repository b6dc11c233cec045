/*
 * Turns helicopter.json into one HelicopterAssets or an error. The field reads have no error
 * checks of their own; root.Finish() decides at the end whether the load as a whole succeeded, so
 * nothing built here is handed out before that call.
 */
#include "game/Helicopter/HelicopterSettings.h"

engine::Result<std::unique_ptr<HelicopterAssets>> LoadHelicopterAssets(
    engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kHelicopterFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kHelicopterFile, document.value());
    // On the heap, so addresses inside the assets stay fixed when ownership passes to the caller;
    // components that point into them rely on this.
    auto assets = std::make_unique<HelicopterAssets>();

    const auto h = root.Child("helicopter");
    HelicopterLook& heli = assets->helicopter;
    heli.bodySize = ReadVec3(h.Child("bodySize"));
    heli.bodyColor = ReadColor(h.Child("bodyColor"));
    heli.rotorLength = h.Require<float>("rotorLength");
    heli.rotorDegreesPerSecond = h.Require<float>("rotorDegreesPerSecond");
    heli.cameraOffset = ReadVec3(h.Child("cameraOffset"));
    heli.cameraLookOffset = ReadVec3(h.Child("cameraLookOffset"));
    heli.cameraFieldOfView = h.Require<float>("cameraFieldOfView");
    heli.zoomDistance = h.Require<float>("zoomDistance");
    heli.zoomSeconds = h.Require<float>("zoomSeconds");

    const auto m = root.Child("minigun");
    MiniGunLook& gun = assets->minigun;
    gun.fireRates = m.Require<std::vector<float>>("fireRates");
    // May be left out, unlike the neighbouring values read with Require; it then takes 1.0, the
    // same as the struct's default.
    gun.rateCoef = m.Optional<float>("rateCoef", 1.0f);
    gun.body = ReadGunBodyLook(m.Child("body"));
    gun.maxRotationSpeed = m.Require<float>("maxRotationSpeed");
    gun.acceleration = m.Require<float>("acceleration");
    gun.deceleration = m.Require<float>("deceleration");
    gun.hotColor = ReadColor(m.Child("hotColor"));
    gun.muzzleFlash = ReadParticleLook(m.Child("muzzleFlash"));
    gun.shell = ReadParticleLook(m.Child("shell"));
    gun.reloading = ReadParticleLook(m.Child("reloading"));
    gun.shotSound = ReadSoundLook(m.Child("shotSound"));
    gun.recoilSeconds = m.Require<float>("recoilSeconds");
    gun.recoilDistance = m.Require<float>("recoilDistance");

    const auto t = root.Child("touchControls");
    assets->touchControls.hightLimit = t.Require<float>("hightLimit");
    assets->touchControls.widthLimit = t.Require<float>("widthLimit");
    assets->touchControls.reticleSize = t.Require<float>("reticleSize");

    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    // Made only after Finish() has accepted the document, so the event is never built from a sound
    // description that failed to read.
    assets->shotEvent = MakeSoundEvent(gun.shotSound, "minigun_shot");
    return assets;
}
