#include "game/Weapons/WeaponParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Car/Runner.h"

void ParticleBurst::Start() {
    if (engine::ParticleSystem* system = particles.Get()) system->Emit(count);
}

void ConfigureBurst(engine::ParticleSystem& particles, const ParticleLook& look) {
    particles.loop = false;
    particles.playOnAwake = false;
    particles.rateOverTime = 0.0f;
    particles.duration = look.lifetime;
    particles.startColor = look.color;
    particles.startSize = look.size;
    particles.startLifetime = look.lifetime;
    particles.startSpeed = look.speed;
    particles.gravity = look.gravity;
    particles.maxParticles = static_cast<size_t>(std::max(look.count, 1)) * 4;
}

void PlayBurst(engine::ParticleSystem& particles, const ParticleLook& look) {
    particles.Emit(look.count);
}

engine::Prefab MakeParticleBurst(std::string name, const ParticleLook& look) {
    return engine::Prefab{std::move(name), [look](engine::GameObject& root) {
                              auto& particles = root.AddComponent<engine::ParticleSystem>();
                              ConfigureBurst(particles, look);
                              auto& burst = root.AddComponent<ParticleBurst>();
                              burst.particles = engine::Ref<engine::ParticleSystem>(particles);
                              burst.count = look.count;
                          }};
}

void SpawnEffect(const engine::Prefab& effect, engine::Vec3 position, engine::Quat rotation, float seconds) {
    if (!effect) return;
    // A spark is a look and nothing else: where no renderer draws the scene (headless runs) making it
    // would only cost an object, its particles and its removal for every bullet that lands.
    const engine::RenderRegistry* drawn = engine::RenderRegistry::Current();
    if (!drawn || !drawn->drawing()) return;
    engine::GameObject& copy = engine::Instantiate(effect, position, rotation);
    engine::Destroy(copy, seconds);
}

SimpleTrigger& BuildAttackArea(engine::GameObject& weaponRoot, const AttackAreaLook& look) {
    engine::GameObject& area = weaponRoot.scene().CreateObject("AttackArea", &weaponRoot.transform());
    auto& box = area.AddComponent<engine::BoxCollider>(look.size);
    box.SetCenter(look.center);
    box.SetTrigger(true);
    return area.AddComponent<SimpleTrigger>();
}

void AttachAttackAreaToCar(SimpleTrigger& trigger) {
    Runner* car = Runner::Instance();
    if (!car) {
        engine::Log::Warn("{}: no car in the scene; the attack area stays on the weapon", trigger.name());
        return;
    }
    engine::Transform& area = trigger.transform();
    area.SetParent(&car->transform(), false);
    area.SetLocalPosition(engine::Vec3(0.0f));
    area.SetLocalRotation(engine::IdentityQuat());
}

GunBody BuildGunBody(engine::GameObject& weaponRoot, const GunBodyLook& look, const std::string& name) {
    engine::Scene& scene = weaponRoot.scene();
    engine::GameObject& graphic = scene.CreateObject("Graphic", &weaponRoot.transform());
    graphic.transform().SetLocalPosition({0.0f, look.height, 0.0f});

    const float barrelY = look.baseSize.y * 0.25f;
    const float barrelZ = look.baseSize.z * 0.5f + look.barrelSize.z * 0.5f;
    const auto mesh = engine::Mesh::Combine({
        {engine::Mesh::Box(look.baseSize), glm::mat4(1.0f), look.baseColor},
        {engine::Mesh::Box(look.barrelSize),
         glm::translate(glm::mat4(1.0f), engine::Vec3(0.0f, barrelY, barrelZ)), look.barrelColor},
    });
    // The model is a child so the recoil clip can slide it without moving the muzzle.
    engine::GameObject& model = scene.CreateObject("Model", &graphic.transform());
    model.AddComponent<engine::MeshRenderer>(mesh, FlatMaterial(name, engine::Vec4(1.0f)));

    engine::GameObject& muzzle = scene.CreateObject("AttackPoint", &graphic.transform());
    muzzle.transform().SetLocalPosition({0.0f, barrelY, look.baseSize.z * 0.5f + look.barrelSize.z});
    return GunBody{&graphic, &muzzle};
}

engine::AnimationClipPtr RecoilClip(std::string name, float seconds, float distance) {
    engine::AnimationTrack kick = engine::tween::SlideTrack(seconds, engine::Vec3(0.0f, 0.0f, -distance),
                                                            engine::Vec3(0.0f), engine::Ease::OutQuad);
    kick.path = "Model";
    return engine::tween::Clip(std::move(name), seconds, engine::WrapMode::Once, {kick});
}

engine::Quat AimRotation(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 direction = to - from;
    if (glm::dot(direction, direction) < 1e-10f) return engine::IdentityQuat();
    return engine::LookRotation(glm::normalize(direction), engine::kUp);
}

engine::Vec3 TurnToward(engine::GameObject* graphic, engine::GameObject* muzzle, engine::Vec3 target) {
    if (graphic) {
        // Turned about its pivot: the muzzle sits on the barrel's axis, so it ends up on the line of fire.
        graphic->transform().SetRotation(AimRotation(graphic->transform().position(), target));
    }
    if (muzzle) return muzzle->transform().position();
    return graphic ? graphic->transform().position() : target;
}

void WeaponTargets::OnEnter(engine::Collider& collider) {
    if (!collider.CompareTag(kDamageableTag)) return;
    auto* damageable = collider.gameObject().GetComponent<IDamageable>();
    if (!damageable) return;
    _entries.emplace_back(damageable);
    _listed.push_back(damageable);
    damageable->DamageableDestroyedEvent.Add(this, &WeaponTargets::OnDamageableDestroyed);
    countChangedEvent.Invoke(static_cast<int>(_entries.size()));
}

namespace {

// What GetComponent<IDamageable>() answers, with the id of the component it is: found from the
// component's side, the id needs no second cast across the class hierarchy.
IDamageable* DamageableOn(const engine::GameObject& object, engine::ObjectId& id) {
    for (const auto& component : object.components()) {
        if (component->IsDestroyRequested()) continue;
        if (auto* damageable = dynamic_cast<IDamageable*>(component.get())) {
            id = component->Id();
            return damageable;
        }
    }
    return nullptr;
}

}  // namespace

void WeaponTargets::OnExit(engine::Collider& collider) {
    if (!collider.CompareTag(kDamageableTag)) return;
    engine::ObjectId id;
    if (IDamageable* damageable = DamageableOn(collider.gameObject(), id)) Remove(damageable, id);
}

void WeaponTargets::OnDamageableDestroyed(IDamageable* damageable) {
    if (damageable) Remove(damageable, DamageableRef(damageable).Id());
}

void WeaponTargets::Remove(IDamageable* damageable, engine::ObjectId id) {
    damageable->DamageableDestroyedEvent.Remove(this, &WeaponTargets::OnDamageableDestroyed);
    // Compared by id, so `damageable` is cast once and not once per entry.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Id() == id) {
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            _listed.erase(_listed.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    countChangedEvent.Invoke(static_cast<int>(_entries.size()));
}

IDamageable* WeaponTargets::Listed(size_t i) const {
    return engine::ObjectRegistry::Resolve(_entries[i].Id()) ? _listed[i] : nullptr;
}

bool WeaponTargets::AnyActive() const {
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (IDamageable* target = Listed(i); target && target->IsActive()) return true;
    }
    return false;
}

IDamageable* WeaponTargets::PickActive() const {
    // A random pick gives each candidate, in order, a key from the simulation stream and takes the
    // first lowest: the same draws and the same choice as shuffling the candidates by key, without a
    // list built for every shot.
    IDamageable* picked = nullptr;
    uint32_t pickedKey = 0;
    // A crowd's entries lie all over the heap: ask for those a few places ahead while this one is read.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (i + kAhead < _entries.size()) __builtin_prefetch(_listed[i + kAhead]);
        IDamageable* target = Listed(i);
        if (!target || !target->IsActive()) continue;
        const uint32_t key = engine::Random::Sim().Key();
        if (!picked || key < pickedKey) {
            picked = target;
            pickedKey = key;
        }
    }
    return picked;
}

void WeaponTargets::Clear() {
    for (const DamageableRef& entry : _entries) {
        if (IDamageable* target = entry.Get()) {
            target->DamageableDestroyedEvent.Remove(this, &WeaponTargets::OnDamageableDestroyed);
        }
    }
    _entries.clear();
    _listed.clear();
}
