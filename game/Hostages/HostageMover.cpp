/*
 * Moves a survivor from its cage onto the car and keeps it there. The rescue event leads to
 * OnHostageRescued, which fixes the offset and starts Connect; when that run ends,
 * _upgradePosition hands the position over to Update. Both follow the progress pointer of the
 * current path, which the wave events replace, while the offset is kept from one wave to the next.
 */
#include "game/Hostages/HostageMover.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Hostages/Hostage.h"
#include "game/Hostages/HostageAnimator.h"
#include "game/Hostages/HostageStandPoints.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

PathData* HostageMover::pathData() const {
    return _pathData.Get();
}

void HostageMover::Awake() {
    if (Hostage* h = hostage.Get()) h->HostageRescuedEvent.Add(this, &HostageMover::OnHostageRescued);
    if (WaveManager* waves = WaveManager::Instance()) {
        waves->LoadWaveEvent.Add(this, &HostageMover::OnLoadWave);
        waves->UnLoadWaveEvent.Add(this, &HostageMover::OnUnloadWave);
        _listening = true;
        // A survivor created in the middle of a wave has missed its load event, so the current
        // path is read here as well.
        _pathData = engine::Ref<PathData>(waves->CurrentPath());
    }
    if (HostageAnimator* a = anim.Get())
        a->SetFloat("WalkingOffset", engine::Random::Cosmetic().Range(0.0f, 1.0f));
}

void HostageMover::OnDestroy() {
    if (Hostage* h = hostage.Get()) h->HostageRescuedEvent.Remove(this, &HostageMover::OnHostageRescued);
    // The wave manager goes with the scene too; it may already be gone.
    if (_listening) {
        if (WaveManager* waves = WaveManager::Instance()) {
            waves->LoadWaveEvent.Remove(this, &HostageMover::OnLoadWave);
            waves->UnLoadWaveEvent.Remove(this, &HostageMover::OnUnloadWave);
        }
    }
}

void HostageMover::OnLoadWave() {
    if (WaveManager* waves = WaveManager::Instance()) _pathData = engine::Ref<PathData>(waves->CurrentPath());
}

void HostageMover::OnUnloadWave() {
    // Pointer() now gives nullptr, so the rider holds its last place until the next wave load
    // supplies a path.
    _pathData.Reset();
}

engine::GameObject* HostageMover::Pointer() const {
    PathData* path = _pathData.Get();
    return path ? path->progressPointer.Get() : nullptr;
}

void HostageMover::OnHostageRescued() {
    HostageStandPoints* points = HostageStandPoints::Instance();
    Hostage* h = hostage.Get();
    engine::GameObject* point = points && h ? points->GetStandPoint(*h) : nullptr;
    engine::GameObject* pointer = Pointer();
    if (!point || !pointer) return;  // logged by GetStandPoint; the survivor stays where it stood
    _standPoint = engine::Ref<engine::GameObject>(point);
    const engine::Transform& p = pointer->transform();
    // The inverse rotation turns the world offset into the pointer's frame. With the pointer at
    // (10, 0, 0) turned to face +X and the point at (12, 0, 0), the offset is (0, 0, 2): two units
    // ahead, whichever way the pointer later faces.
    _followOffset = glm::inverse(p.rotation()) * (point->transform().position() - p.position());
    StartCoroutine(Connect());
}

engine::Routine HostageMover::Connect() {
    const engine::Vec3 start = transform().position();
    engine::Vec3 last = start;
    float timer = 0.0f;
    while (true) {
        timer = std::clamp(timer + engine::Time::deltaTime(), 0.0f, kConnectSeconds);
        if (engine::GameObject* pointer = Pointer()) {
            const engine::Vec3 target = pointer->transform().position();
            // Interpolates from the fixed start to where the pointer is now, so the run ends on it
            // even if the car moves. At 0.225 s of 0.45 the survivor is halfway.
            transform().SetPosition(start +
                                    (target - start) * std::clamp(timer / kConnectSeconds, 0.0f, 1.0f));
            const engine::Vec3 step = target - last;
            // A step of almost no length has no direction to normalize, so the model keeps its
            // last heading.
            if (engine::GameObject* g = grahpic.Get(); g && glm::length(step) > 1e-5f) {
                g->transform().SetRotation(engine::LookRotation(glm::normalize(step), engine::kUp));
            }
            last = transform().position();
        }
        // Tested after the move, so the frame that fills the timer still places the survivor at
        // the pointer. The timer also runs without a pointer, so the coroutine ends either way.
        if (timer >= kConnectSeconds) break;
        co_await engine::WaitForEndOfFrame();
    }
    _upgradePosition = true;
}

void HostageMover::Update() {
    engine::GameObject* pointer = Pointer();
    if (!pointer) return;
    HostageAnimator* a = anim.Get();
    // Set before the riding check below, so walking is already on during the run to the car.
    if (a) a->SetBool("Walking", static_cast<bool>(_standPoint.Id() != engine::ObjectId{}));
    if (!_upgradePosition) return;
    const engine::Transform& p = pointer->transform();
    // Undoes the inverse taken at the rescue: the stored offset is turned by the pointer's present
    // rotation and added to its position.
    transform().SetPosition(p.position() + p.rotation() * _followOffset);
    engine::GameObject* g = grahpic.Get();
    if (!g) return;
    g->transform().SetRotation(p.rotation());
    const engine::Vec3 facing = transform().rotation() * (g->transform().rotation() * engine::kForward);
    if (a) {
        a->SetFloat("Forward", facing.z);
        a->SetFloat("Right", facing.x);
    }
    Hostage* h = hostage.Get();
    if (!h || !h->IsAttacking) {
        const float t = std::clamp(engine::Time::deltaTime() * turnSpeed, 0.0f, 1.0f);
        g->transform().SetRotation(glm::slerp(g->transform().rotation(), transform().rotation(), t));
    }
}
