#pragma once
// The zombie kinds and the crowd spawner's template as authored in "enemies.json". A process-lifetime
// asset: every EnemyData (and the templates built from it) points into it, so it must outlive every
// scene that copies a zombie or a spawner.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "game/Damageable/Enemies/Curve01.h"
#include "game/Damageable/Enemies/EnemyData.h"

class CurrentChapterData;
struct DamageableTypeHolder;

/// How a kind of zombie is put together (its movement, bite, body and look).
struct EnemyKind {
    enum class Movement { NavMesh, Straight };

    EnemyData data;
    Movement movement = Movement::NavMesh;
    /// Chase speed (NavMesh) or start speed (Straight), units per second.
    float speed = 3.0f;
    /// Straight movers only: acceleration, units per second per second.
    float speedOverTime = 0.0f;
    float attackSpeed = 1.0f;
    float attackRange = 1.5f;
    bool applyKnockBack = true;
    Curve01 knockBackCurve;
    std::vector<float> animationRanges;
    std::array<float, 2> scaleRandomizeRange{1.0f, 1.0f};
    float bodyRadius = 0.4f;
    float bodyHeight = 1.8f;
    /// Damage multiplier of the head; no head collider when 0.
    float headDamageBoost = 0.0f;
    float headRadius = 0.25f;
    engine::Vec3 color{0.4f, 0.6f, 0.3f};
    bool isDecor = false;
    /// A boss: its death leaves body and colliders and a real kill raises ZombieBossDeath's event.
    bool isBoss = false;
    /// The silhouette the look builds ("walker", "runner", "brute", "crawler"); the kind's name when
    /// not authored.
    std::string shape;
};

/// The barrels a path segment scatters: hits they take, their blast and their look.
struct ExplosiveSettings {
    /// Hits it takes, whatever their damage.
    float hits = 1.0f;
    float damage = 60.0f;
    float radius = 4.5f;
    float bodyRadius = 0.45f;
    float bodyHeight = 1.2f;
    engine::Vec3 color{0.8f, 0.2f, 0.12f};
};

/// A rectangular area of the crowd spawner, relative to the point that travels with the vehicle.
struct CrowdSpawnArea {
    std::string name;
    engine::Vec3 offset{0.0f};
    /// Width (x) and depth (z); y is kept for the node's scale.
    engine::Vec3 size{1.0f};
};

class EnemyAssets {
  public:
    std::vector<std::unique_ptr<EnemyKind>> kinds;
    std::vector<CrowdSpawnArea> spawnAreas;
    Curve01 popInCurve;
    ExplosiveSettings explosive;

    /// Fills a zombie's "Graphics" node with its look. Empty until the renderer's look exists: the
    /// zombie is then an invisible collider. Set it before the first copy; it is read at each copy.
    std::function<void(engine::GameObject& graphics, const EnemyKind& kind)> buildLook;
    /// The look moves (someone watches): deaths then also darken the body and leave a puff.
    bool animatedLook = false;

    /// The kind called `name`, or nullptr.
    const EnemyData* Find(const std::string& name) const;
    const EnemyKind* FindKind(const std::string& name) const;
};

/// Reads "enemies.json": the zombie kinds (each with its template) and the crowd spawner's areas and
/// pop-in curve. The error names the file, the JSON pointer and what was expected for every fault.
engine::Result<std::unique_ptr<EnemyAssets>> LoadEnemies(engine::content::ContentRoot& content);

/// The zombie template of `kind`: Enemy, EnemyHealth (with its bar), EnemyAttacker, its mover, animator,
/// bite blend, size randomiser and fall, a "Damageable" capsule, a head part when authored, a "HitPoint"
/// and a "Graphics" node filled by `assets.buildLook`. Both must outlive the template.
engine::Prefab MakeZombieTemplate(const EnemyKind& kind, const EnemyAssets& assets);

/// The crowd spawner template the wave loop copies per wave: the spawner at the root and the spawn areas
/// under a node that rides the path's progress point. Every pointer must outlive the template.
engine::Prefab MakeCrowdSpawnerPrefab(const EnemyAssets& assets, const DamageableTypeHolder* typeHolder,
                                      CurrentChapterData* chapterData);

/// Checks that every zombie kind a spawn plan names exists; the message lists each unknown name with
/// where it was used (`where` prefixes it, e.g. the chapter file).
engine::Result<void> CheckSpawnPlanKinds(const EnemyAssets& assets, const struct CrowdSpawnData& plan,
                                         const std::string& where);

/// Checks every zombie kind a chapter names (crowd plans, dormant groups, streams, sleepers, building
/// releases); each unknown name is listed as "<chapter file>: <JSON pointer>: unknown zombie kind".
engine::Result<void> CheckChapterZombieKinds(const EnemyAssets& assets,
                                             const class LoadedChapterData& chapter);
