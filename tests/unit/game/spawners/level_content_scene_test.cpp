// The shipped first chapter played with the level content installed: the run scene builds its house,
// the first wave's groups, sleepers and barrels appear along the path, and the blocking wave's segment
// starts held by its barricade, which also closes the street to the zombies until it falls.
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/Damageable/Buildings/Building.h"
#include "game/Damageable/Buildings/BuildingPart.h"
#include "game/Damageable/Buildings/BuildingZombieSpawner.h"
#include "game/Damageable/Buildings/LevelContent.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Damageable/Enemies/LevelNavigation.h"
#include "game/Damageable/Enemies/Zombie/AreaEnemySpawner.h"
#include "game/Damageable/Enemies/Zombie/SingleZombieSpawner.h"
#include "game/Damageable/Enemies/Zombie/ZombieSpawnerData.h"
#include "game/Damageable/Explosives/ExplosiveSpawner.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Scenes/GameplayScene.h"
#include "game/WaveManager/PathData.h"
#include "game/WaveManager/WaveManager.h"

#include "tests/support/TempStore.h"
#include "tests/unit/game/spawners/SpawnerFixtures.h"

namespace {

// Counts objects and not components: an object that carries two of T adds one.
template <class T>
size_t CountOf(engine::Scene& scene) {
    size_t n = 0;
    for (const auto& object : scene.objects()) n += object->GetComponent<T>() ? 1 : 0;
    return n;
}

// Loads the shipped chapters and enemies afresh for each test and installs the builders that turn
// level definitions into scene objects. The tests therefore depend on the content as well as on
// the code.
class LevelContentSceneTest : public ::testing::Test {
  protected:
    // Loading is done here and not in a constructor because ASSERT needs a function that returns
    // void. If it fails, the test body is not run, so the tests may use chapters and assets
    // without checking them.
    void SetUp() override {
        engine::content::ContentRoot content(HORDEWAY_CONTENT_DIR);
        auto loaded = LoadChapters(content);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        chapters = std::move(loaded.value());
        auto enemies = LoadEnemies(content);
        ASSERT_TRUE(enemies.ok()) << enemies.error();
        assets = std::move(enemies.value());
        // Comes last, since it needs the loaded enemies, and before a test builds any path or
        // scene.
        InstallLevelContentBuilders(*assets, types);
    }
    // Being the first member, it empties the process-wide builders before SetUp installs this
    // test's own.
    spawner_test::BuildersGuard guard;
    testing_support::TempStore store;
    DamageableTypeHolder types;
    std::unique_ptr<ChapterAssets> chapters;
    std::unique_ptr<EnemyAssets> assets;
};

TEST_F(LevelContentSceneTest, TheFirstWavesContentStandsAlongItsPath) {
    Fernwick::GameEventAssets events;
    Fernwick::GameResourceAssets resources;
    // Gathers plain pointers to locals and fixture members, and the scene's build function
    // captures it by reference. It is declared before the engine, so it is still there whenever
    // the scene is built and when the engine is torn down.
    GameplaySceneRefs refs;
    refs.events = &events;
    refs.resources = &resources;
    refs.currentChapterData = chapters->currentChapterData.get();
    refs.typeHolder = &types;
    refs.gameplay = &chapters->gameplay;
    refs.zombieSpawner = MakeCrowdSpawnerPrefab(*assets, &types, chapters->currentChapterData.get());
    engine::Engine engine;
    engine.RegisterScene(
        {"Gameplay", [&refs](engine::Scene& scene) { BuildGameplayScene(scene, refs); }, {}});
    engine.LoadSceneNow("Gameplay");
    // 480 ticks of 1/60 second, or eight seconds of play, give the first wave time to start and
    // its content to appear.
    for (int i = 0; i < 60 * 8; ++i) engine.Tick(1.0f / 60.0f);

    engine::Scene& scene = engine.scene();
    EXPECT_EQ(CountOf<BuildingZombieSpawner>(scene), 1u) << "the house on the route";
    EXPECT_GE(CountOf<AreaEnemySpawner>(scene), 1u);
    // The exact counts mirror the first chapter as shipped, so editing that content can fail these
    // checks with no change in code. The area spawners have only a lower bound.
    EXPECT_EQ(CountOf<SingleZombieSpawner>(scene), 1u);
    EXPECT_EQ(CountOf<ExplosiveSpawner>(scene), 1u);
    EXPECT_EQ(CountOf<ZombieSpawnerData>(scene), 1u);
    ASSERT_NE(WaveManager::Instance(), nullptr);
    // Null when no path is current, so it is checked before its progress is read.
    PathData* path = WaveManager::Instance()->CurrentPath();
    ASSERT_NE(path, nullptr);
    EXPECT_GT(path->PathProgress, 0.0f) << "the first wave is not blocked";
}

// Adds up the distances between neighbouring corners: corners at 0, 3 and 7 on one line give 3 + 4
// = 7. Starting at 1 makes a path with no corner or a single one come out as 0.
float PathLength(const engine::NavMeshPath& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

// The barricade holds the car, closes its street to the zombies while it stands, and is no target the
// weapons choose; a hit on its face brings it down and opens the street again.
TEST_F(LevelContentSceneTest, TheBlockingWaveStartsHeldByItsBarricade) {
    enemy_test::ZombieWorld run;
    const LoadedChapterData& chapter = *chapters->chapters[0];
    // The mesh is baked from the level before the path and its barricade are created, so closing
    // the street is a change to a mesh that already exists.
    ASSERT_TRUE(BakeLevelNavMesh(run.scene(), *chapter.level).ok());
    engine::NavMeshWorld& nav = run.scene().Service<engine::NavMeshWorld>();
    // Stays -1 when no wave has obstacles, which the check after the loop turns into a failure
    // instead of a bad index. The loop does not stop at a match, so the last such wave is used.
    int blocked = -1;
    for (int w = 0; w < chapter.WaveCount(); ++w) {
        if (!chapter.waveDatas[static_cast<size_t>(w)].pathDefinition->obstacles.empty()) blocked = w;
    }
    ASSERT_GE(blocked, 0);
    const PathSegmentDefinition& segment = *chapter.waveDatas[static_cast<size_t>(blocked)].pathDefinition;
    engine::GameObject& root = engine::Instantiate(*chapter.GetPath(blocked));
    auto& path = *root.GetComponent<PathData>();
    // An empty callback will do, since this test looks at the progress and never waits for the
    // end.
    path.StartPath({});
    run.Seconds(1.0f);
    EXPECT_FLOAT_EQ(path.PathProgress, 0.0f);
    IDamageable* barricade = path.obstacles.front().Get();
    ASSERT_NE(barricade, nullptr);
    EXPECT_FALSE(barricade->IsActive()) << "weapons never aim at a building";

    // From the car's side of the barricade to a point just behind it.
    const engine::Vec3 wall = segment.obstacles.front().volume.center;
    const engine::Vec3 start = segment.anchors.front();
    // The height is left out so that the direction lies flat on the street. The barricade must not
    // stand right on the first anchor, or there would be no direction to normalise.
    const engine::Vec3 ahead = glm::normalize(engine::Vec3(wall.x - start.x, 0.0f, wall.z - start.z));
    // Four units before and four behind the barricade's centre make the straight distance 8. The
    // way round must then exceed 24, and the reopened street must stay under 12.
    const engine::Vec3 before(wall.x - 4.0f * ahead.x, 0.0f, wall.z - 4.0f * ahead.z);
    const engine::Vec3 behind(wall.x + 4.0f * ahead.x, 0.0f, wall.z + 4.0f * ahead.z);
    const float straight = glm::distance(before, behind);
    // A mesh with updates still pending could answer with the street as it was before the
    // barricade, so this is checked before each path is asked for.
    ASSERT_TRUE(nav.IsUpToDate());
    engine::NavMeshPath around;
    ASSERT_TRUE(nav.CalculatePath(before, behind, around));
    EXPECT_GT(PathLength(around), 3.0f * straight) << "zombies go round the block, not through it";

    // Stray shots strike it by a face tagged like every other hittable thing.
    engine::GameObject* faceObject = nullptr;
    // Looks through the direct children by name, so renaming "HitFace" or nesting it deeper makes
    // the check below fail.
    for (engine::Transform* child : barricade->SceneNode().children()) {
        if (child->gameObject().name() == "HitFace") faceObject = &child->gameObject();
    }
    ASSERT_NE(faceObject, nullptr);
    EXPECT_TRUE(faceObject->CompareTag("Damageable"));
    auto* face = faceObject->GetComponent<BuildingPart>();
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->IsActive());
    // Strikes the face and not the building. The path moving on afterwards shows that the face
    // passes the damage to the barricade it belongs to.
    spawner_test::Hit(*face, 1e6f);
    // One second serves both checks that follow: the car moves on along the path, and the mesh
    // takes in the opened street.
    run.Seconds(1.0f);
    EXPECT_GT(path.PathProgress, 0.0f);
    EXPECT_TRUE(nav.IsUpToDate());
    engine::NavMeshPath through;
    ASSERT_TRUE(nav.CalculatePath(before, behind, through));
    // The length alone would not do: a path that breaks off at an obstacle is short too, so it
    // must also reach its goal.
    EXPECT_EQ(through.status, engine::NavMeshPathStatus::Complete);
    EXPECT_LT(PathLength(through), 1.5f * straight) << "the fallen barricade no longer holds the street";
}

}  // namespace
