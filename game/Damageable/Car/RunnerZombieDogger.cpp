#include "game/Damageable/Car/RunnerZombieDogger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Damageable/Car/RunnerPathFollower.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Triggers/SimpleTrigger.h"
#include "game/WaveManager/WaveManager.h"

namespace {
// Only zombies cling, and by their body: a building, barrel or drone brushing a flank does not shove the
// car, and a zombie's extra colliders (a head) would roll the chance again and let go on their own (only
// the zombie itself announces its death).
IDamageable* ClingerOf(engine::Collider& collider) {
    return collider.attachedObject().GetComponent<Enemy>();
}

// Entries are compared by id, the zombie cast once: a horde clinging on makes long lists, walked at
// every touch of a flank.
bool Listed(const std::vector<DamageableRef>& list, IDamageable* damageable) {
    const engine::ObjectId id = DamageableRef(damageable).Id();
    return std::any_of(list.begin(), list.end(), [id](const DamageableRef& r) { return r.Id() == id; });
}
}  // namespace

void RunnerZombieDogger::Start() {
    if (WaveManager* waves = WaveManager::Instance())
        waves->LoadWaveEvent.Add(this, &RunnerZombieDogger::OnLoadWave);
    if (SimpleTrigger* left = leftTrigger.Get()) {
        left->EnterTriggerEvent.Add(this, &RunnerZombieDogger::OnEnterLeft);
        left->ExitTriggerEvent.Add(this, &RunnerZombieDogger::OnExitLeft);
    }
    if (SimpleTrigger* right = rightTrigger.Get()) {
        right->EnterTriggerEvent.Add(this, &RunnerZombieDogger::OnEnterRight);
        right->ExitTriggerEvent.Add(this, &RunnerZombieDogger::OnExitRight);
    }
    if (!leftTrigger || !rightTrigger)
        engine::Log::Warn("RunnerZombieDogger '{}': a flank volume is not set; zombies cannot cling there",
                          gameObject().name());
}

void RunnerZombieDogger::OnDestroy() {
    if (WaveManager* waves = WaveManager::Instance())
        waves->LoadWaveEvent.Remove(this, &RunnerZombieDogger::OnLoadWave);
    if (SimpleTrigger* left = leftTrigger.Get()) {
        left->EnterTriggerEvent.Remove(this, &RunnerZombieDogger::OnEnterLeft);
        left->ExitTriggerEvent.Remove(this, &RunnerZombieDogger::OnExitLeft);
    }
    if (SimpleTrigger* right = rightTrigger.Get()) {
        right->EnterTriggerEvent.Remove(this, &RunnerZombieDogger::OnEnterRight);
        right->ExitTriggerEvent.Remove(this, &RunnerZombieDogger::OnExitRight);
    }
    for (auto* list : {&_leftDamageables, &_rightDamageables}) {
        for (const DamageableRef& ref : *list) {
            if (IDamageable* d = ref.Get())
                d->DamageableDestroyedEvent.Remove(this, &RunnerZombieDogger::OnDamageableDestroyed);
        }
        list->clear();
    }
}

void RunnerZombieDogger::OnLoadWave() {
    if (RunnerPathFollower* follower = pathFollower.Get()) {
        follower->DeltaX = 0.0f;
        follower->CurrentAngle = 0.0f;
    }
}

void RunnerZombieDogger::Push(Side side, float sign) {
    RunnerPathFollower* follower = pathFollower.Get();
    if (!follower) return;
    const float s = side == Side::Right ? sign : -sign;
    follower->DeltaX += s * positionChange;
    follower->CurrentAngle += s * rotationChanged;
}

void RunnerZombieDogger::OnEnter(Side side, engine::Collider& other) {
    if (!other.CompareTag(kDamageableTag)) return;
    Prune();
    IDamageable* zombie = ClingerOf(other);
    if (!zombie) return;
    if (engine::Random::Sim().RangeInclusive(0, 100) > reactChance) return;
    // A dead zombie has already announced its end and would never let go.
    if (!zombie->IsActive() || Listed(List(side), zombie)) return;
    zombie->DamageableDestroyedEvent.Add(this, &RunnerZombieDogger::OnDamageableDestroyed);
    List(side).push_back(DamageableRef(zombie));
    Push(side, 1.0f);
}

void RunnerZombieDogger::OnExit(Side side, engine::Collider& other) {
    if (!other.CompareTag(kDamageableTag)) return;
    IDamageable* zombie = ClingerOf(other);
    // A zombie that died on the flank was released by its death already; Release finds nothing then.
    if (zombie && Release(side, zombie))
        zombie->DamageableDestroyedEvent.Remove(this, &RunnerZombieDogger::OnDamageableDestroyed);
    Prune();
}

void RunnerZombieDogger::OnDamageableDestroyed(IDamageable* damageable) {
    // Listed on both sides is possible (it slid round the front): one registration per listing.
    for (Side side : {Side::Left, Side::Right}) {
        if (Release(side, damageable))
            damageable->DamageableDestroyedEvent.Remove(this, &RunnerZombieDogger::OnDamageableDestroyed);
    }
}

bool RunnerZombieDogger::Release(Side side, IDamageable* damageable) {
    if (!damageable) return false;
    std::vector<DamageableRef>& list = List(side);
    const engine::ObjectId id = DamageableRef(damageable).Id();
    auto it = std::find_if(list.begin(), list.end(), [id](const DamageableRef& r) { return r.Id() == id; });
    if (it == list.end()) return false;
    list.erase(it);
    Push(side, -1.0f);
    return true;
}

void RunnerZombieDogger::Prune() {
    // An object removed without its death announced (and without an exit) must not hold the push.
    for (Side side : {Side::Left, Side::Right}) {
        std::vector<DamageableRef>& list = List(side);
        for (size_t i = list.size(); i-- > 0;) {
            // Whether it is still there is all that is asked: no cast to the damageable.
            if (engine::ObjectRegistry::Resolve(list[i].Id())) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            Push(side, -1.0f);
        }
    }
}
