/*
 * Reads the zombie kinds, the spawn areas and the explosive settings from enemies.json and turns
 * the kinds into prefabs. LoadEnemies fills an EnemyAssets, and once the document has passed gives
 * each kind a template that runs BuildZombie for a new copy. The templates and the spawner prefab
 * refer back to the EnemyAssets rather than copying it, so it has to outlive them and what they
 * build. The check functions look up a chapter's kind names in the same assets and return all
 * unknown ones as a single error.
 */
#include "game/Damageable/Enemies/EnemyAssets.h"

#include <set>

#include "engine/anim/Animator.h"
#include "engine/content/Reader.h"
#include "engine/core/Transform.h"
#include "engine/haptics/Haptics.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "game/ChapterData/CrowdSpawnData.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Damageable/Enemies/CrowdSpawner/EnemyCrowdSpawner.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyAnimationManager.h"
#include "game/Damageable/Enemies/EnemyAnimator.h"
#include "game/Damageable/Enemies/EnemyAttacker.h"
#include "game/Damageable/Enemies/EnemyDataRandomizer.h"
#include "game/Damageable/Enemies/EnemyHealth.h"
#include "game/Damageable/Enemies/EnemyHealthUI.h"
#include "game/Damageable/Enemies/EnemyMover.h"
#include "game/Damageable/Enemies/EnemyMoverSimple.h"
#include "game/Damageable/Enemies/EnemyPart.h"
#include "game/Damageable/Enemies/EnemySpawnMovement.h"
#include "game/Damageable/Enemies/Zombie/ZombieBossDeath.h"
#include "game/Damageable/Enemies/ZombieDeath.h"
#include "game/Damageable/Enemies/ZombieRig.h"
#include "game/Damageable/Explosives/BurstEffect.h"

namespace {

constexpr const char* kEnemiesFile = "enemies.json";
// Weapons, explosions and hostages pick their targets among colliders with this tag.
constexpr const char* kDamageableTag = "Damageable";

engine::Vec3 ToVec3(const std::array<float, 3>& v) {
    return {v[0], v[1], v[2]};
}

// A missing key gives a curve without keys, which evaluates to its input. Neighbouring times may
// be equal, which makes a step: 0, 0.5, 0.5, 1 passes, while 0, 0.6, 0.4 fails at index 2.
// Reporting stops at the first pair out of order.
Curve01 ReadCurve(const engine::content::Reader& r, std::string_view key) {
    Curve01 curve{r.Optional<std::vector<std::array<float, 2>>>(key, {})};
    for (size_t i = 1; i < curve.keys.size(); ++i) {
        if (curve.keys[i][0] < curve.keys[i - 1][0]) {
            (void)r.Child(key).At(i).Fail("keys in rising time order");
            break;
        }
    }
    return curve;
}

// Reading goes on after a failed value, so one load can report several mistakes. The kind may then
// be half filled; LoadEnemies drops the whole set when the document does not finish clean.
void ReadKind(const engine::content::Reader& r, EnemyKind& kind) {
    EnemyData& data = kind.data;
    data.name = r.Require<std::string>("name");
    const auto health = r.Child("health");
    data.baseHealth = health.Require<float>("base");
    data.healthPerWorld = health.Require<float>("perWorld");
    data.healthPerRound = health.Require<float>("perRound");
    const auto damage = r.Child("damage");
    data.baseDamage = damage.Require<float>("base");
    data.damagePerWorld = damage.Require<float>("perWorld");
    data.damagePerRound = damage.Require<float>("perRound");
    data.experience = r.Optional<float>("experience", 0.0f);

    const auto movement = r.Require<std::string>("movement");
    if (movement == "navMesh") {
        kind.movement = EnemyKind::Movement::NavMesh;
    } else if (movement == "straight") {
        kind.movement = EnemyKind::Movement::Straight;
    } else {
        (void)r.Child("movement").Fail("\"navMesh\" or \"straight\", got '" + movement + "'");
    }
    kind.speed = r.Require<float>("speed");
    kind.speedOverTime = r.Optional<float>("speedOverTime", 0.0f);
    const auto attack = r.Child("attack");
    kind.attackSpeed = attack.Require<float>("period");
    kind.attackRange = attack.Require<float>("range");
    kind.applyKnockBack = r.Optional<bool>("applyKnockBack", true);
    kind.knockBackCurve = ReadCurve(r, "knockBackCurve");
    kind.animationRanges = r.Optional<std::vector<float>>("animationRanges", {});
    kind.scaleRandomizeRange = r.Optional<std::array<float, 2>>("scaleRange", {1.0f, 1.0f});
    const auto body = r.Child("body");
    kind.bodyRadius = body.Require<float>("radius");
    kind.bodyHeight = body.Require<float>("height");
    kind.headDamageBoost = body.Optional<float>("headDamageBoost", 0.0f);
    // The fallback is the member's own initial value, so the default stays with the type.
    // BuildZombie adds a Head object only when headDamageBoost is above 0.
    kind.headRadius = body.Optional<float>("headRadius", kind.headRadius);
    kind.color = ToVec3(r.Optional<std::array<float, 3>>("color", {0.4f, 0.6f, 0.3f}));
    kind.isDecor = r.Optional<bool>("isDecor", false);
    kind.isBoss = r.Optional<bool>("isBoss", false);
    kind.shape = r.Optional<std::string>("shape", data.name);
    if (kind.isBoss && kind.isDecor) (void)r.Child("isBoss").Fail("a boss that is not a decoration");
}

// Called only when the document has an "explosive" section; within it everything but the colour is
// required.
ExplosiveSettings ReadExplosive(const engine::content::Reader& r) {
    ExplosiveSettings out;
    out.hits = r.Require<float>("hits");
    out.damage = r.Require<float>("damage");
    out.radius = r.Require<float>("radius");
    out.bodyRadius = r.Require<float>("bodyRadius");
    out.bodyHeight = r.Require<float>("bodyHeight");
    out.color = ToVec3(r.Optional<std::array<float, 3>>("color", {0.8f, 0.2f, 0.12f}));
    return out;
}

// One material of one colour, shared by every copy that takes it.
std::shared_ptr<engine::Material> DeathMaterial(const char* name, engine::Vec4 color) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor("_Color", color);
    return m;
}

// The boss's body darkens to ash at its death.
const std::shared_ptr<engine::Material>& BossDeathMaterial() {
    // Made at the first call and shared from then on, so changing its colour later would recolour
    // all boss corpses that use it.
    static const auto material = DeathMaterial("BossDeath", engine::Vec4(0.22f, 0.2f, 0.22f, 1.0f));
    return material;
}

// An ordinary corpse greys (its tints are per vertex, so a grey material dims them), telling the dead
// from the living in a packed crowd.
const std::shared_ptr<engine::Material>& ZombieDeathMaterial() {
    static const auto material = DeathMaterial("ZombieDeath", engine::Vec4(0.45f, 0.42f, 0.42f, 1.0f));
    return material;
}

// The puff is a darker shade of the body colour: the default (0.4, 0.6, 0.3) becomes (0.24, 0.36,
// 0.18), with 0.9 as the fourth component.
engine::Prefab DeathPuff(const std::string& name, engine::Vec3 color, int count, float size) {
    BurstLook look;
    look.color = engine::Vec4(color * 0.6f, 0.9f);
    look.count = count;
    look.speed = 4.0f;
    look.size = size;
    return MakeBurstPrefab(name, look);
}

// Assembles one zombie on the given root. The health bar and the navmesh mover keep pointers into
// `kind`, so the kind must outlive the copies. Target, health and damage are not set here; they
// arrive later through Enemy's Load methods.
void BuildZombie(engine::GameObject& root, const EnemyKind& kind, const EnemyAssets& assets,
                 const std::shared_ptr<const engine::Prefab>& puff) {
    engine::Scene& scene = root.scene();
    root.SetTag(kDamageableTag);
    auto& body = root.AddComponent<engine::CapsuleCollider>(kind.bodyRadius, kind.bodyHeight);
    // Centred half the height up, so the root's origin lies at the feet: a height of 1.8 puts the
    // centre at 0.9.
    body.SetCenter({0.0f, kind.bodyHeight * 0.5f, 0.0f});
    // A plain collider: weapon areas, flanks and queries still see it, but two zombies in a packed crowd
    // are not a trigger pair to track (nothing in the game has a rigid body to bump into it).

    engine::GameObject& graphics = scene.CreateObject("Graphics", &root.transform());
    // The Graphics object is made even without a look, because the straight mover, the randomizer
    // and both death components refer to it.
    if (assets.buildLook) assets.buildLook(graphics, kind);

    // The order of the additions matters: animator, enemy, health and attacker must exist before
    // the components further down can take references to them.
    auto& animator = root.AddComponent<EnemyAnimator>();
    auto& enemy = root.AddComponent<Enemy>();
    // Just a stored point, 60% up the body (1.08 for a height of 1.8); Enemy::HitPoint makes the
    // child from it when asked.
    enemy.hitPointAt = engine::Vec3(0.0f, kind.bodyHeight * 0.6f, 0.0f);
    enemy.isDecor = kind.isDecor;
    auto& health = root.AddComponent<EnemyHealth>();
    health.enemy = engine::Ref<Enemy>(enemy);
    health.heavyHaptic = &engine::Haptics::Heavy;
    auto& healthUi = root.AddComponent<EnemyHealthUI>();
    healthUi.barHeight = kind.bodyHeight + 0.3f;  // made with the first hit
    healthUi.enemyHealth = engine::Ref<EnemyHealth>(health);
    if (assets.animatedLook) {
        healthUi.buildBar = &zombie_rig::BuildHealthBar;
        healthUi.barKind = &kind;
    }

    // The head is a collider of its own with the damageable tag, and its EnemyPart carries the
    // boost and leads back to the same Enemy.
    if (kind.headDamageBoost > 0.0f) {
        engine::GameObject& head = scene.CreateObject("Head", &root.transform());
        head.SetTag(kDamageableTag);
        // Lowered by its radius so the top of the sphere is level with the body: height 1.8 and
        // radius 0.2 give a centre at 1.6.
        head.transform().SetLocalPosition({0.0f, kind.bodyHeight - kind.headRadius, 0.0f});
        head.AddComponent<engine::SphereCollider>(kind.headRadius);
        auto& part = head.AddComponent<EnemyPart>();
        part.enemy = engine::Ref<Enemy>(enemy);
        part.damaegeBoost = kind.headDamageBoost;
    }

    auto& attacker = root.AddComponent<EnemyAttacker>();
    attacker.enemy = engine::Ref<Enemy>(enemy);
    attacker.attackSpeed = kind.attackSpeed;
    attacker.attackRange = kind.attackRange;

    if (kind.movement == EnemyKind::Movement::NavMesh) {
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        // Every zombie chases the one vehicle: the horde's shared field moves thousands for less than a
        // crowd moves hundreds.
        agent.SetMotion(engine::NavMotion::Horde);
        // The agent takes the same radius and height as the collider, so a kind's body size is
        // given in one place for both.
        agent.SetRadius(kind.bodyRadius);
        agent.SetHeight(kind.bodyHeight);
        agent.SetSpeed(kind.speed);
        auto& mover = root.AddComponent<EnemyMover>();
        mover.enemy = engine::Ref<Enemy>(enemy);
        mover.agent = engine::Ref<engine::NavMeshAgent>(agent);
        mover.anim = engine::Ref<EnemyAnimator>(animator);
        mover.applyKnockBack = kind.applyKnockBack;
        // A pointer into the kind, not a copy, so the horde shares one curve; it must not be moved
        // or freed while zombies live.
        mover.speedCurve = &kind.knockBackCurve;
        mover.speed = kind.speed;
        mover.animationRanges = kind.animationRanges;
    } else {
        // This branch adds no NavMeshAgent. It hands on speedOverTime, which the navmesh branch
        // leaves unused, and ignores applyKnockBack and knockBackCurve.
        auto& mover = root.AddComponent<EnemyMoverSimple>();
        mover.enemy = engine::Ref<Enemy>(enemy);
        mover.graphics = engine::Ref<engine::GameObject>(graphics);
        mover.anim = engine::Ref<EnemyAnimator>(animator);
        mover.baseSpeed = kind.speed;
        mover.speedOverTime = kind.speedOverTime;
        mover.animationRanges = kind.animationRanges;
    }

    auto& blend = root.AddComponent<EnemyAnimationManager>();
    blend.enemyAttacker = engine::Ref<EnemyAttacker>(attacker);
    blend.anim = engine::Ref<EnemyAnimator>(animator);
    auto& randomizer = root.AddComponent<EnemyDataRandomizer>();
    randomizer.targetObject = engine::Ref<engine::GameObject>(graphics);
    randomizer.scaleRandomizeRange = kind.scaleRandomizeRange;
    // A boss gets its material and puff whatever the look, and makes its own larger puff (40
    // pieces of size 0.5) for the copy. Other kinds get theirs only with an animated look, and
    // share the puff made with the template.
    if (kind.isBoss) {
        auto& death = root.AddComponent<ZombieBossDeath>();
        death.enemy = engine::Ref<Enemy>(enemy);
        death.enemyHealth = engine::Ref<EnemyHealth>(health);
        death.meshRenderer = engine::Ref<engine::GameObject>(graphics);
        death.deathMaterial = BossDeathMaterial();
        death.deathPartilce = DeathPuff("BossDeathPuff", kind.color, 40, 0.5f);
    } else {
        auto& death = root.AddComponent<ZombieDeath>();
        death.enemy = engine::Ref<Enemy>(enemy);
        death.graphics = engine::Ref<engine::GameObject>(graphics);
        if (assets.animatedLook) {
            death.deathMaterial = ZombieDeathMaterial();
            death.deathPartilce = puff;
        }
    }
    // An animated look's limbs come and go with the view; they bring their Animator to `animator`.
}

}  // namespace

// Exact, case-sensitive match. LoadEnemies refuses duplicate names, so the first hit is the only
// one. The kinds are held by pointer, so a result stays valid when the list grows.
const EnemyKind* EnemyAssets::FindKind(const std::string& name) const {
    for (const auto& kind : kinds) {
        if (kind->data.name == name) return kind.get();
    }
    return nullptr;
}

// The result points inside the EnemyKind and lives as long as it does; null for an unknown name.
const EnemyData* EnemyAssets::Find(const std::string& name) const {
    const EnemyKind* kind = FindKind(name);
    return kind ? &kind->data : nullptr;
}

engine::Prefab MakeZombieTemplate(const EnemyKind& kind, const EnemyAssets& assets) {
    // One puff per kind, shared by every copy.
    auto puff = std::make_shared<const engine::Prefab>(DeathPuff("ZombieDeathPuff", kind.color, 16, 0.3f));
    // `kind` and `assets` are captured by reference and read when a copy is made, so a look set on
    // the assets after loading still applies to later copies. The puff is shared by ownership and
    // keeps the colour the kind had here.
    return engine::Prefab{kind.data.name, [&kind, &assets, puff](engine::GameObject& root) {
                              BuildZombie(root, kind, assets, puff);
                          }};
}

engine::Prefab MakeCrowdSpawnerPrefab(const EnemyAssets& assets, const DamageableTypeHolder* typeHolder,
                                      CurrentChapterData* chapterData) {
    return engine::Prefab{"ZombieSpawner", [&assets, typeHolder, chapterData](engine::GameObject& root) {
                              auto& spawner = root.AddComponent<EnemyCrowdSpawner>();
                              spawner.typeHolder = typeHolder;
                              spawner.chapterData = chapterData;
                              spawner.enemyAssets = &assets;
                              // The curve is copied into the spawner, whereas the assets above are
                              // kept by pointer.
                              spawner.scaleCurve = assets.popInCurve;
                              engine::Scene& scene = root.scene();
                              engine::GameObject& follower =
                                  scene.CreateObject("SpawnFollower", &root.transform());
                              // The areas hang under the follower rather than directly under the
                              // spawner, so they move along with it. Their offsets and sizes are
                              // therefore local to the follower, and the size is stored as the
                              // node's scale.
                              follower.AddComponent<EnemySpawnMovement>();
                              for (const CrowdSpawnArea& area : assets.spawnAreas) {
                                  engine::GameObject& node =
                                      scene.CreateObject("SpawnArea " + area.name, &follower.transform());
                                  node.transform().SetLocalPosition(area.offset);
                                  node.transform().SetLocalScale(area.size);
                                  spawner.spawnAreas.push_back(engine::Ref<engine::GameObject>(node));
                              }
                          }};
}

// Goes through both lists before answering, so one error names all the unknown kinds, one to a
// line. With `where` ending in "/waves/0/spawnData", a bad third entry is reported at
// "/waves/0/spawnData/enemyPrefab/2". A plan with empty lists passes.
engine::Result<void> CheckSpawnPlanKinds(const EnemyAssets& assets, const CrowdSpawnData& plan,
                                         const std::string& where) {
    std::string unknown;
    for (size_t i = 0; i < plan.enemyPrefab.size(); ++i) {
        if (!assets.Find(plan.enemyPrefab[i]))
            unknown += where + "/enemyPrefab/" + std::to_string(i) + ": unknown zombie kind '" +
                       plan.enemyPrefab[i] + "'\n";
    }
    for (size_t i = 0; i < plan.SpcialEnemies.size(); ++i) {
        if (!assets.Find(plan.SpcialEnemies[i].EnemyPrefab))
            unknown += where + "/SpcialEnemies/" + std::to_string(i) + "/EnemyPrefab: unknown zombie kind '" +
                       plan.SpcialEnemies[i].EnemyPrefab + "'\n";
    }
    if (unknown.empty()) return {};
    // Drops the newline after the last entry; the early return guarantees there is one to drop.
    unknown.pop_back();
    return engine::Fail(unknown);
}

namespace {
// Appends to `unknown` and leaves what is already there, so the caller can gather many lists into
// one text. Each entry ends in a newline, and the caller removes the last.
void CheckKinds(const EnemyAssets& assets, const std::vector<std::string>& kinds, const std::string& where,
                std::string& unknown) {
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!assets.Find(kinds[i]))
            unknown +=
                where + "/enemyPrefab/" + std::to_string(i) + ": unknown zombie kind '" + kinds[i] + "'\n";
    }
}
}  // namespace

// Covers the streams of releasing buildings, then for each wave its spawn plan and the three
// spawner lists of its path. Level, release and path are all optional and are skipped when absent;
// without a level the messages start with "chapter" instead of a file name.
engine::Result<void> CheckChapterZombieKinds(const EnemyAssets& assets, const LoadedChapterData& chapter) {
    const std::string file = chapter.level ? chapter.level->sourceFile : std::string("chapter");
    std::string unknown;
    if (chapter.level) {
        for (size_t b = 0; b < chapter.level->buildings.size(); ++b) {
            const BuildingDefinition& building = chapter.level->buildings[b];
            if (building.release)
                CheckKinds(assets, building.release->stream.enemyPrefab,
                           file + ": /level/buildings/" + std::to_string(b) + "/release/stream", unknown);
        }
    }
    for (size_t w = 0; w < chapter.waveDatas.size(); ++w) {
        const WaveData& wave = chapter.waveDatas[w];
        const std::string at = file + ": /waves/" + std::to_string(w);
        // The plan's error comes without a final newline, so one is added to match what CheckKinds
        // appends.
        if (auto plan = CheckSpawnPlanKinds(assets, wave.spawnData, at + "/spawnData"); !plan)
            unknown += plan.error() + "\n";
        // Placed after the plan check, so a wave without a path still has its spawn plan checked.
        if (!wave.pathDefinition) continue;
        const PathSegmentDefinition& path = *wave.pathDefinition;
        for (size_t i = 0; i < path.areaGroups.size(); ++i)
            CheckKinds(assets, path.areaGroups[i].enemyPrefab, at + "/path/areaGroups/" + std::to_string(i),
                       unknown);
        for (size_t i = 0; i < path.triggerSpawners.size(); ++i)
            CheckKinds(assets, path.triggerSpawners[i].enemyPrefab,
                       at + "/path/triggerSpawners/" + std::to_string(i), unknown);
        for (size_t i = 0; i < path.singleSpawners.size(); ++i)
            CheckKinds(assets, path.singleSpawners[i].enemyPrefab,
                       at + "/path/singleSpawners/" + std::to_string(i), unknown);
    }
    if (unknown.empty()) return {};
    unknown.pop_back();
    return engine::Fail(unknown);
}

engine::Result<std::unique_ptr<EnemyAssets>> LoadEnemies(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kEnemiesFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kEnemiesFile, document.value());

    auto assets = std::make_unique<EnemyAssets>();
    std::set<std::string> names;
    for (const auto& entry : root.Child("kinds").Items()) {
        auto kind = std::make_unique<EnemyKind>();
        ReadKind(entry, *kind);
        // Names must be unique because FindKind returns the first match. The insert both tests and
        // records the name; empty names are kept out of the test, so two of them are not reported
        // as duplicates of each other.
        if (!kind->data.name.empty() && !names.insert(kind->data.name).second)
            (void)entry.Child("name").Fail("a name no other kind uses, '" + kind->data.name + "' is taken");
        assets->kinds.push_back(std::move(kind));
    }
    const auto spawner = root.Child("crowdSpawner");
    assets->popInCurve = ReadCurve(spawner, "popInCurve");
    for (const auto& entry : spawner.Child("spawnAreas").Items()) {
        CrowdSpawnArea area;
        area.name = entry.Require<std::string>("name");
        area.offset = ToVec3(entry.Require<std::array<float, 3>>("offset"));
        area.size = ToVec3(entry.Require<std::array<float, 3>>("size"));
        assets->spawnAreas.push_back(std::move(area));
    }
    // Asked only while the document has no other problem, so a failed read of the areas does not
    // also bring this message.
    if (root.Ok() && assets->spawnAreas.empty())
        (void)spawner.Child("spawnAreas").Fail("at least one spawn area");
    // Without this section the settings keep the initial values of their type.
    if (root.Has("explosive")) assets->explosive = ReadExplosive(root.Child("explosive"));

    // Problems noted with Fail along the way do not stop the reading; they end the load here,
    // before any template is made.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    // Done last because a template captures references to its kind and to the assets and takes the
    // puff colour at once. Both objects are on the heap by now, so returning the unique_ptr moves
    // the ownership but not the objects, and the references stay valid.
    for (auto& kind : assets->kinds) kind->data.enemy = MakeZombieTemplate(*kind, *assets);
    return assets;
}
