/*
 * Shows health as a row of hearts, one per started point. Start takes the assigned RunnerHealth or
 * else the shared instance, subscribes, adds hearts for the maximum and then applies the current
 * value. Health events go through HeartsFor to ShowHearts, which flips hearts until the number lit
 * matches, while a maximum event can add hearts but not remove them. The list _heartUis and the
 * holder's children share one order, which ShowHearts relies on.
 */
#include "game/Damageable/Car/RunnerHealthUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/Car/RunnerHealthHeartUI.h"

namespace {
// Float sums of fractional hits and regeneration land a hair above whole numbers (2.0000002).
constexpr float kWholeTolerance = 1e-4f;
}  // namespace

// A started point counts as a whole heart, so 2.3 gives 3, while 2.00005 is within the tolerance
// and gives 2. The early return also keeps negative health from producing a negative count.
int RunnerHealthUI::HeartsFor(float health) {
    if (health <= kWholeTolerance) return 0;
    return static_cast<int>(std::ceil(health - kWholeTolerance));
}

int RunnerHealthUI::ActiveHeartCount() const {
    int lit = 0;
    for (const auto& heart : _heartUis) {
        if (const RunnerHealthHeartUI* h = heart.Get(); h && h->IsActive()) ++lit;
    }
    return lit;
}

void RunnerHealthUI::Start() {
    RunnerHealth* health = runnerHealth ? runnerHealth.Get() : RunnerHealth::Instance();
    if (!health) {
        engine::Log::Warn("RunnerHealthUI '{}': no RunnerHealth in the scene; no hearts shown",
                          gameObject().name());
        return;
    }
    _runnerHealth = engine::Ref<RunnerHealth>(*health);
    health->MaxHealthChangedEvent.Add(this, &RunnerHealthUI::OnMaxHealthChanged);
    health->OnHealthChanged.Add(this, &RunnerHealthUI::OnHealthChanged);
    // Seeding with the maximum makes a start below it count as a drop: at 3 of 5 the first
    // OnHealthChanged sees 5 - 3 = 2 and plays the take-hit clip.
    _lastHealth = _lastMaxHealth = health->MaxHealth();
    AddHearts(HeartsFor(health->MaxHealth()));
    OnHealthChanged(health->CurrentHealth(), health->MaxHealth());
}

void RunnerHealthUI::OnDestroy() {
    if (RunnerHealth* health = _runnerHealth.Get()) {
        health->MaxHealthChangedEvent.Remove(this, &RunnerHealthUI::OnMaxHealthChanged);
        health->OnHealthChanged.Remove(this, &RunnerHealthUI::OnHealthChanged);
    }
}

void RunnerHealthUI::AddHearts(int count) {
    engine::GameObject* holder = parentHolder.Get();
    if (!holder || !runnerHealthHeartUI) {
        if (count > 0)
            engine::Log::Warn("RunnerHealthUI '{}': set parentHolder and the heart template",
                              gameObject().name());
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = engine::Instantiate(runnerHealthHeartUI, &holder->transform());
        // The new heart goes to the front here and in _heartUis below, so both keep the same
        // order.
        copy.transform().SetAsFirstSibling();
        auto* heart = copy.GetComponent<RunnerHealthHeartUI>();
        if (!heart) {
            engine::Log::Error(
                "RunnerHealthUI '{}': the heart template has no RunnerHealthHeartUI at its root",
                gameObject().name());
            engine::Destroy(copy);
            return;
        }
        _heartUis.insert(_heartUis.begin(), engine::Ref<RunnerHealthHeartUI>(*heart));
        heart->Activate();
    }
}

void RunnerHealthUI::OnMaxHealthChanged(int) {
    // Counted from the new maximum rather than the truncated increase, so 3 -> 4.5 gives two hearts.
    if (RunnerHealth* health = _runnerHealth.Get())
        AddHearts(HeartsFor(health->MaxHealth()) - static_cast<int>(_heartUis.size()));
}

void RunnerHealthUI::OnHealthChanged(float current, float max) {
    if (_lastHealth - current > 0.0f) {
        if (engine::Animation* a = takeHitAnimation.Get()) {
            a->Rewind();
            a->Play();
        }
    }
    ShowHearts(HeartsFor(current));
    _lastHealth = current;
    _lastMaxHealth = max;
}

// Works on the difference from what is lit now, so hearts that need no change play no clip. With
// five lit and health at 2.3, lit is 3 and the hearts at indexes 4 and 3 go out; healing to 4
// brings index 3 back. A request for more hearts than exist stops at the end of the list.
void RunnerHealthUI::ShowHearts(int lit) {
    int active = ActiveHeartCount();
    // Out from the end of the lit run ...
    for (size_t i = _heartUis.size(); i-- > 0 && active > lit;) {
        RunnerHealthHeartUI* heart = _heartUis[i].Get();
        if (!heart || !heart->IsActive()) continue;
        heart->Deactivate();
        --active;
    }
    // ... and back on from the front.
    for (size_t i = 0; i < _heartUis.size() && active < lit; ++i) {
        RunnerHealthHeartUI* heart = _heartUis[i].Get();
        if (!heart || heart->IsActive()) continue;
        heart->Activate();
        ++active;
    }
}
