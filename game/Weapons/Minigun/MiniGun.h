#pragma once
// The helicopter's gun, aimed and fired by hand: while the finger is down it fires hitscan bullets at
// whatever lies under the aim point, faster the longer the burst lasts, from a magazine that reloads in
// full when emptied and quickly when the finger is lifted early.
#include <cstdint>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/Damageable/DamagePack.h"
#include "game/Fernwick/Audio/HyperAudioEvent.h"
#include "game/Skills/DataHolders/MiniGunDataHolder.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/_UI/TouchControl/TouchInput.h"

class MiniGun : public engine::Component {
  public:
    static constexpr const char* kShotClip = "ShotAniamtion";
    /// How far the aim ray reaches from the camera.
    static constexpr float kAimDistance = 100.0f;
    /// A full reload before the "Reload" talent.
    static constexpr float kBaseReloadSeconds = 2.0f;
    /// A quick reload takes this share of a full one.
    static constexpr float kQuickReloadShare = 0.75f;
    /// Spread of the second bullet of a multishot around the aim point.
    static constexpr float kMultiShotSpread = 0.75f;

    /// Seconds between shots, one entry per second of continuous fire (the last entry holds).
    std::vector<float> m_FireRates{0.2f, 0.15f, 0.1f};
    engine::Ref<engine::GameObject> grpahic;
    engine::Ref<engine::GameObject> attackPoint;
    engine::Prefab bulletTemplate;
    engine::Ref<MiniGunDataHolder> miniGunDataHolder;
    engine::Ref<engine::ParticleSystem> muzzleFlashPs;
    ParticleLook muzzleFlash;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::ParticleSystem> m_ShellParticle;
    ParticleLook shell;
    engine::Ref<engine::ParticleSystem> m_ReloadingParticle;
    ParticleLook reloading;
    /// The aim point (a process-lifetime asset).
    TouchInput* touchInput = nullptr;
    uint32_t attakcingLayer = 0xFFFFFFFFu;
    float rateCoef = 1.0f;
    /// Played on every shot; may be null.
    Fernwick::HyperAudioEvent* shotSound = nullptr;

    /// A burst began / ended (the rate stepping started / stopped).
    engine::Event<> ShootingStartEvent;
    engine::Event<> ShootingEndEvent;

    float fireRate() const;
    int32_t currentClip() const { return _currentClip; }
    int32_t maxClip() const { return _maxClip; }
    float reloadDuration() const { return _reloadDuration; }
    bool isShooting() const { return _isShooting; }
    bool isReloading() const { return IsRunning(_fullReload); }
    bool isQuickReloading() const { return IsRunning(_quickReload); }
    float damage() const { return _damage; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnWeaponDataChanged();
    void OnShootingStart();
    void OnShootingEnd();
    void OnStartShooting();
    void OnStopShooting();
    void OnGameFinished(int code);
    /// The world point under the aim point, if the aim ray meets anything.
    bool AimPoint(engine::Vec3& point);
    void FireAt(engine::Vec3 point);
    void FireBullet(engine::Vec3 direction, std::function<void()> onHit);
    engine::Routine FiringLoop();
    engine::Routine RateStepping();
    engine::Routine FullReload();
    engine::Routine QuickReload();

    engine::RoutineHandle _quickReload{}, _firing{}, _fullReload{}, _rateStepping{};
    float _damage = 0.0f;
    int32_t _maxClip = 0;
    int32_t _ricochet = 0;
    bool _isMultiShot = false;
    float _reloadDuration = kBaseReloadSeconds;
    int32_t _currentClip = 0;
    bool _isShooting = false;
    int32_t fireRateIndex = 0;
    bool _registered = false;
    bool _finished = false;
};

/// Aims the gun's body at the world point under the aim point, every frame, also between bursts.
class MiniGunGraphicManager : public engine::Component {
  public:
    uint32_t attakcingLayer = 0xFFFFFFFFu;
    TouchInput* touchInput = nullptr;
    engine::Ref<MiniGun> miniGun;
    /// The node turned toward the aim.
    engine::Ref<engine::GameObject> graphic;

  protected:
    void Update() override;
};

/// Spins the barrel up while a burst lasts and down after it.
class MiniGunBarrelRotator : public engine::Component {
  public:
    engine::Ref<MiniGun> mMiniGun;
    engine::Ref<engine::GameObject> barrel;
    float m_MaxRotationSpeed = 1440.0f;
    float m_Acc = 1440.0f;
    float m_Dec = 720.0f;

    float currentRotationSpeed() const { return currentSpeed; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnStart();
    void OnEnd();
    engine::Routine Spin();

    float targetRotationSpeed = 0.0f;
    float currentSpeed = 0.0f;
    float currentAcc = 0.0f;
    bool _registered = false;
};

/// The barrel's heat: glows up over 20 s of firing and fades in 5 s.
class MiniGunRedLightEffect : public engine::Component {
  public:
    static constexpr float kHeatPerSecond = 0.05f;
    static constexpr float kCoolPerSecond = 0.2f;

    engine::Ref<MiniGun> mMiniGun;
    /// The glowing part; its colour runs from coolColor to hotColor with the heat.
    engine::Ref<engine::GameObject> glowPart;
    engine::Vec4 coolColor{0.15f, 0.15f, 0.17f, 1.0f};
    engine::Vec4 hotColor{1.0f, 0.25f, 0.1f, 1.0f};

    /// 0 cold .. 1 glowing (the glow clip's normalised position).
    float heat() const { return _heat; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetShooting(bool shooting) { m_IsShooting = shooting; }
    void OnStart() { SetShooting(true); }
    void OnEnd() { SetShooting(false); }

    float _heat = 0.0f;
    bool m_IsShooting = false;
    bool _registered = false;
};
