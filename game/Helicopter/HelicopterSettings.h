#pragma once
// How the helicopter levels look and feel: the helicopter's body and camera, its hand-aimed gun (fire
// rates, barrel spin, effects) and the touch controls' margins, read from content/helicopter.json. A
// process-lifetime asset: the helicopter's components point into it.
#include <memory>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/_UI/TouchControl/TouchInput.h"

inline constexpr const char* kHelicopterFile = "helicopter.json";

struct HelicopterLook {
    engine::Vec3 bodySize{1.6f, 1.2f, 3.4f};
    engine::Vec4 bodyColor{0.3f, 0.36f, 0.3f, 1.0f};
    float rotorLength = 6.0f;
    float rotorDegreesPerSecond = 900.0f;
    /// The view camera in the helicopter's frame (it looks down at the road: +Z is down).
    engine::Vec3 cameraOffset{0.0f, -6.0f, -5.0f};
    engine::Vec3 cameraLookOffset{0.0f, 4.0f, 15.0f};
    float cameraFieldOfView = 60.0f;
    /// The "CameraZoom" kick: how far the lens darts forward, and for how long.
    float zoomDistance = 0.25f;
    float zoomSeconds = 0.08f;
};

struct MiniGunLook {
    std::vector<float> fireRates{0.2f, 0.15f, 0.1f};
    float rateCoef = 1.0f;
    GunBodyLook body;
    /// Barrel spin, degrees per second and per second squared.
    float maxRotationSpeed = 1440.0f;
    float acceleration = 1440.0f;
    float deceleration = 720.0f;
    engine::Vec4 hotColor{1.0f, 0.25f, 0.1f, 1.0f};
    ParticleLook muzzleFlash;
    ParticleLook shell;
    ParticleLook reloading;
    SoundLook shotSound;
    float recoilSeconds = 0.06f;
    float recoilDistance = 0.05f;
};

struct TouchControlsLook {
    /// Margins the aim point keeps from the screen's edges, in pixels of the reference 1080x1920 screen.
    float hightLimit = 200.0f;
    float widthLimit = 60.0f;
    float reticleSize = 140.0f;
};

struct HelicopterAssets {
    HelicopterLook helicopter;
    MiniGunLook minigun;
    TouchControlsLook touchControls;
    /// The aim point the touch controls write and the gun reads.
    TouchInput touchInput;
    std::unique_ptr<Fernwick::HyperAudioEvent> shotEvent;
};

engine::Result<std::unique_ptr<HelicopterAssets>> LoadHelicopterAssets(engine::content::ContentRoot& content);
