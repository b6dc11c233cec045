/*
 * Samples the live game into a small record and tells whether, and where, two such records differ.
 * TakeStateDigest fills the record from the engine, the car, the zombie registry and the
 * currencies, leaving defaults for whatever is absent. The equality test works on bits, while
 * DescribeDifference works on printed text, so a pair can be unequal and still print alike; a
 * fallback message covers that case.
 */
#include "app/StateDigest.h"

#include <bit>
#include <vector>

#include "app/Fnv1a.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "game/Damageable/Car/RunnerHealth.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/Qorv/CurrencyLoader.h"

namespace hordeway {

namespace {

// Stricter than == for zeros, as 0.0f and -0.0f have different bits, and looser for NaN, which ==
// never finds equal to itself.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

std::string Text(float value) {
    return engine::ToText(value);
}

}  // namespace

bool StateDigest::operator==(const StateDigest& o) const {
    bool same = scene == o.scene && std::bit_cast<uint64_t>(time) == std::bit_cast<uint64_t>(o.time) &&
                hasCar == o.hasCar && SameBits(carHealth, o.carHealth) && zombies == o.zombies &&
                zombieHash == o.zombieHash && SameBits(coins, o.coins) && SameBits(stars, o.stars) &&
                cash == o.cash;
    for (size_t i = 0; i < carPosition.size(); ++i) same = same && SameBits(carPosition[i], o.carPosition[i]);
    return same;
}

StateDigest TakeStateDigest(const GameData& data) {
    StateDigest d;
    // With no engine the digest stays at its defaults, and the currencies are not read either.
    if (!engine::Engine::HasCurrent()) return d;
    engine::Engine& engine = engine::Engine::Current();
    d.time = engine.time().time;
    if (engine.HasScene()) d.scene = engine.scene().name();
    if (RunnerHealth* car = RunnerHealth::Instance()) {
        d.hasCar = true;
        const engine::Vec3 at = car->transform().position();
        d.carPosition = {at.x, at.y, at.z};
        d.carHealth = car->CurrentHealth();
    }
    if (DamageablesManager* registry = DamageablesManager::Instance()) {
        static const DamageableTypeHolder kTypes;
        Fnv1a hash;
        for (const DamageableRef& zombie : registry->GetDamageable(kTypes.zombieType)) {
            // An empty entry adds a single 0 and a live one a 1 followed by its data, so a zombie
            // that has gone changes the hash. The order of the Add calls is part of the result:
            // digests taken with a different order do not match.
            hash.Add(static_cast<uint32_t>(zombie ? 1 : 0));
            if (!zombie) continue;
            const bool active = zombie->IsActive();
            // Inactive zombies are left out of the count but still go into the hash.
            if (active) ++d.zombies;
            hash.Add(static_cast<uint32_t>(active ? 1 : 0));
            const engine::Vec3 at = zombie->SceneNode().position();
            hash.Add(at.x);
            hash.Add(at.y);
            hash.Add(at.z);
            const EnemyHealth* health = zombie->SceneObject().GetComponent<EnemyHealth>();
            hash.Add(health ? health->CurrentHealth : 0.0f);
        }
        d.zombieHash = hash.value();
    }
    if (data.currencies) {
        d.coins = data.currencies->coinQResource.Value();
        d.stars = data.currencies->starQResource.Value();
    }
    d.cash = Fernwick::Cash::Value();
    return d;
}

std::string DescribeDifference(const StateDigest& recorded, const StateDigest& now) {
    std::vector<std::string> parts;
    // Compares the printed forms, so a value that differs only beyond the printed digits adds no
    // part.
    auto add = [&](const std::string& what, const std::string& was, const std::string& is) {
        if (was != is) parts.push_back(what + " " + was + " recorded, " + is + " now");
    };
    add("scene", "'" + recorded.scene + "'", "'" + now.scene + "'");
    add("game time", engine::ToText(recorded.time), engine::ToText(now.time));
    auto car = [](const StateDigest& d) {
        return d.hasCar ? "(" + Text(d.carPosition[0]) + ", " + Text(d.carPosition[1]) + ", " +
                              Text(d.carPosition[2]) + ")"
                        : std::string("none");
    };
    add("car position", car(recorded), car(now));
    add("car health", Text(recorded.carHealth), Text(now.carHealth));
    add("zombies", std::to_string(recorded.zombies), std::to_string(now.zombies));
    // The hash says nothing readable, so it is mentioned only when nothing above differs. A count
    // going from 41 to 40 already explains a changed hash; coins, stars and progress come later
    // and do not hold it back.
    if (recorded.zombieHash != now.zombieHash && parts.empty())
        parts.push_back("a zombie's position or health (the zombie hash differs)");
    add("coins", Text(recorded.coins), Text(now.coins));
    add("stars", Text(recorded.stars), Text(now.stars));
    add("chapter progress", std::to_string(recorded.cash), std::to_string(now.cash));
    std::string text;
    for (const auto& p : parts) text += (text.empty() ? "" : "; ") + p;
    // Two equal digests would get this sentence too, so test them with == first.
    return text.empty() ? "the digests differ in a value too small to print" : text;
}

}  // namespace hordeway
