/*
 * Turns chapter JSON into the structs and templates a run is built from. LoadChapters reads the
 * index first and stops there if it has faults; only then does it hand each listed file to
 * LoadChapter, which reads the level and then the waves one by one. The Read helpers take a Reader
 * placed at their own JSON node and return a filled definition. A fault raised with Fail does not
 * stop the reading around it; it counts when Finish is called on the root reader, so Finish has to
 * follow the last read, and its error ends that document's load.
 */
#include "game/ChapterData/ChapterLoader.h"

#include <array>
#include <string>
#include <utility>

#include "engine/content/Reader.h"
#include "game/WaveManager/PathTemplates.h"

namespace {
using engine::content::Reader;

// JSON vectors arrive as three-element arrays in x, y, z order.
engine::Vec3 ToVec3(const std::array<float, 3>& v) {
    return {v[0], v[1], v[2]};
}

engine::Vec3 ReadVec3(const Reader& reader, std::string_view key) {
    return ToVec3(reader.Require<std::array<float, 3>>(key));
}

engine::Vec4 ReadColor(const Reader& reader, std::string_view key) {
    const auto c = reader.Require<std::array<float, 4>>(key);
    return {c[0], c[1], c[2], c[3]};
}

// An absent list gives an empty vector and no fault here. A path may therefore come with anchors,
// with control points or with neither, and it is BuildPathCurve in LoadChapter that judges the
// outcome.
std::vector<engine::Vec3> ReadPoints(const Reader& reader, std::string_view key) {
    std::vector<engine::Vec3> points;
    for (const auto& p : reader.Optional<std::vector<std::array<float, 3>>>(key, {}))
        points.push_back(ToVec3(p));
    return points;
}

// Centre and size are required; a box without "yaw" stays square to the axes.
LevelBox ReadBox(const Reader& reader) {
    return {ReadVec3(reader, "center"), ReadVec3(reader, "size"), reader.Optional<float>("yaw", 0.0f)};
}

std::vector<std::string> ReadKinds(const Reader& reader) {
    return reader.Require<std::vector<std::string>>("enemyPrefab");
}

// Serves both a building's release and a path's trigger spawners. The -1 for a missing releaseAt
// means no path progress lets the stream out, which suits a building; ReadPath adds its own check
// for the other case.
ZombieStreamDefinition ReadStream(const Reader& s) {
    ZombieStreamDefinition out;
    out.position = ReadVec3(s, "position");
    out.spawnRate = s.Require<float>("spawnRate");
    out.spawnCount = s.Require<int>("spawnCount");
    out.spawnRange = s.Require<float>("spawnRange");
    out.enemyPrefab = ReadKinds(s);
    out.releaseAt = s.Optional<float>("releaseAt", -1.0f);
    return out;
}

BuildingDefinition ReadBuilding(const Reader& b) {
    BuildingDefinition out;
    out.kind = b.Require<std::string>("kind");
    out.volume = ReadBox(b);
    // A missing health reads as 0, which is fine for scenery. With a "release" the check below
    // turns the same 0 into a fault, so leaving health out and writing 0 are refused alike.
    out.health = b.Optional<float>("health", 0.0f);
    if (b.Has("release")) {
        const Reader r = b.Child("release");
        BuildingReleaseDefinition release;
        release.spawnDuration = r.Require<float>("spawnDuration");
        release.approachSize = ReadVec3(r, "approachSize");
        release.stream = ReadStream(r.Child("stream"));
        // The release is kept even when the health check below fails; the fault is what makes the
        // whole chapter fail later.
        out.release = std::move(release);
        if (out.health <= 0.0f)
            b.Child("health").Fail("a health above 0 for a building that lets zombies out");
    }
    return out;
}

LevelDefinition ReadLevel(const Reader& level) {
    LevelDefinition out;
    const Reader ground = level.Child("ground");
    // The ground's yaw is fixed at 0 and never taken from the file.
    out.ground = {ReadVec3(ground, "center"), ReadVec3(ground, "size"), 0.0f};
    for (const Reader& b : level.Child("buildings").Items()) out.buildings.push_back(ReadBuilding(b));
    for (const Reader& a : level.Child("spawnAreas").Items()) {
        out.spawnAreas.push_back({a.Require<std::string>("name"), ReadBox(a)});
    }
    return out;
}

PathSegmentDefinition ReadPath(const Reader& path) {
    PathSegmentDefinition out;
    out.name = path.Require<std::string>("name");
    out.speed = path.Require<float>("speed");
    out.anchors = ReadPoints(path, "anchors");
    out.controlPoints = ReadPoints(path, "controlPoints");
    // The Has test leaves the struct's own default size in place when the file gives none. The
    // optional lists below use the same test, so an absent one stays empty.
    if (path.Has("triggerSize")) out.triggerSize = ReadVec3(path, "triggerSize");
    if (path.Has("stations")) {
        for (const Reader& s : path.Child("stations").Items()) {
            // A station without "kind" gets the same name as the struct's default, so the two have
            // to be changed together.
            out.stations.push_back({s.Optional<std::string>("kind", "Station"), ReadBox(s)});
        }
    }
    if (path.Has("obstacles")) {
        for (const Reader& o : path.Child("obstacles").Items()) {
            out.obstacles.push_back({o.Require<std::string>("kind"), ReadBox(o), o.Require<float>("health")});
        }
    }
    if (path.Has("hostageSpawners")) {
        for (const Reader& h : path.Child("hostageSpawners").Items()) {
            out.hostageSpawners.push_back(
                {ReadVec3(h, "position"), h.Require<std::vector<float>>("spawnPoints")});
        }
    }
    if (path.Has("areaGroups")) {
        for (const Reader& g : path.Child("areaGroups").Items()) {
            ZombieAreaGroupDefinition group;
            group.area = ReadBox(g);
            group.enemyCount = g.Require<int>("enemyCount");
            group.enemyPrefab = ReadKinds(g);
            // A group without alertAt gets -1, so progress along the path never alerts it.
            group.alertAt = g.Optional<float>("alertAt", -1.0f);
            out.areaGroups.push_back(std::move(group));
        }
    }
    if (path.Has("triggerSpawners")) {
        for (const Reader& t : path.Child("triggerSpawners").Items()) {
            // The stream is stored first and then checked through back(). A missing releaseAt has
            // become -1 and fails, while 0, the very start of the path, passes.
            out.triggerSpawners.push_back(ReadStream(t));
            // Nothing else lets a stream on a path segment out.
            if (out.triggerSpawners.back().releaseAt < 0.0f)
                t.Child("releaseAt").Fail("a path progress 0..1");
        }
    }
    if (path.Has("singleSpawners")) {
        for (const Reader& s : path.Child("singleSpawners").Items()) {
            SleeperSpawnerDefinition sleepers;
            sleepers.spawnCount = s.Require<int>("spawnCount");
            for (const Reader& a : s.Child("spawnAreas").Items()) sleepers.spawnAreas.push_back(ReadBox(a));
            if (s.Has("triggerSize")) sleepers.triggerSize = ReadVec3(s, "triggerSize");
            sleepers.enemyPrefab = ReadKinds(s);
            // Sleepers need somewhere to lie: a count of 5 with no areas fails, while a count of 0
            // with no areas passes.
            if (sleepers.spawnCount > 0 && sleepers.spawnAreas.empty())
                s.Child("spawnAreas").Fail("at least one area for the sleepers");
            out.singleSpawners.push_back(std::move(sleepers));
        }
    }
    out.explosiveCount = path.Optional<int>("explosiveCount", 0);
    return out;
}

// Everything but the curve and the special zombies is required, so for those members the file's
// numbers replace the struct's defaults.
CrowdSpawnData ReadSpawnData(const Reader& plan) {
    CrowdSpawnData out;
    out.maxSpawnCount = plan.Require<int>("maxSpawnCount");
    out.rateFullDuration = plan.Require<float>("rateFullDuration");
    out.startSpawnRate = plan.Require<float>("startSpawnRate");
    out.minSpawnRate = plan.Require<float>("minSpawnRate");
    out.restDuration = plan.Require<float>("restDuration");
    out.spawnRateCurve = plan.Optional<std::vector<std::array<float, 2>>>("spawnRateCurve", {});
    out.interval = plan.Require<float>("interval");
    out.maxCount = plan.Require<int>("maxCount");
    out.enemyPrefab = plan.Require<std::vector<std::string>>("enemyPrefab");
    // The key is looked up in exactly this spelling, so content has to use it too; under another
    // spelling the list would just stay empty.
    if (plan.Has("SpcialEnemies")) {
        for (const Reader& s : plan.Child("SpcialEnemies").Items()) {
            out.SpcialEnemies.push_back(
                {s.Require<float>("SpawnDelay"), s.Require<std::string>("EnemyPrefab")});
        }
    }
    return out;
}

std::vector<CameraOffsetChangeData> ReadCameraAngles(const Reader& angles) {
    std::vector<CameraOffsetChangeData> out;
    for (const Reader& entry : angles.Items()) {
        const float triggerTime = entry.Require<float>("triggerTime");
        // Equal times are allowed: 0.2, 0.5, 0.5 passes. In 0.5, 0.2, 0.3 just the 0.2 is at
        // fault, because the entry is stored all the same and 0.3 is then compared with 0.2.
        if (!out.empty() && triggerTime < out.back().triggerTime) {
            entry.Child("triggerTime")
                .Fail("a triggerTime not below the one before (the list fires in order)");
        }
        out.push_back({triggerTime, ReadVec3(entry, "offset")});
    }
    return out;
}
}  // namespace

engine::Result<std::unique_ptr<LoadedChapterData>> LoadChapter(engine::content::ContentRoot& content,
                                                               std::string_view relativePath) {
    const std::string file(relativePath);
    auto document = content.LoadDocument(file);
    if (!document) return engine::Fail(document.error());

    Reader root(file, document.value());
    auto chapter = std::make_unique<LoadedChapterData>();
    const std::string name = root.Require<std::string>("name");
    chapter->worldIcon = root.Require<std::string>("worldIcon");
    chapter->multiplier = root.Require<float>("multiplier");
    // Without the member, or with any text but "helicopter", the chapter gets the car.
    chapter->vehicle =
        root.Optional<std::string>("vehicle", "car") == "helicopter" ? Vehicle::Helicopter : Vehicle::Car;
    LevelDefinition level = ReadLevel(root.Child("level"));
    // The source name has to be set before the next line, which freezes the level as a shared
    // const object.
    level.sourceFile = file;
    chapter->level = std::make_shared<const LevelDefinition>(std::move(level));

    const std::vector<Reader> waves = root.Child("waves").Items();
    for (size_t i = 0; i < waves.size(); ++i) {
        const Reader& wave = waves[i];
        const Reader pathReader = wave.Child("path");
        // One definition is shared by the wave data and the path template made from it, so both
        // see the same segment.
        auto definition = std::make_shared<PathSegmentDefinition>(ReadPath(pathReader));
        // The curve is built here just to find out whether the points make one, then dropped. A
        // failure is reported at the wave's "path" node, so the message says which wave is wrong.
        if (auto curve = BuildPathCurve(*definition, "its curve points"); !curve) {
            pathReader.Fail(curve.error());
        }
        WaveData data;
        data.pathDefinition = definition;
        data.path = MakePathTemplate(definition);
        // Waves are numbered from 0 in the template names: the first is "<name> wave 0 camera".
        data.cameraAngleManager = MakeCameraAngleTemplate(name + " wave " + std::to_string(i) + " camera",
                                                          ReadCameraAngles(wave.Child("cameraAngles")));
        data.spawnData = ReadSpawnData(wave.Child("spawnData"));
        chapter->waveDatas.push_back(std::move(data));
    }
    // Faults from the level and all waves come out together here. On failure the half-filled
    // chapter is destroyed with its unique_ptr and just the error leaves.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return chapter;
}

engine::Result<std::unique_ptr<ChapterAssets>> LoadChapters(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kChapterIndexFile);
    if (!document) return engine::Fail(document.error());

    Reader root(kChapterIndexFile, document.value());
    auto assets = std::make_unique<ChapterAssets>();
    // The order of this list is the chapter index used everywhere below.
    const auto files = root.Require<std::vector<std::string>>("chapters");

    const Reader rewards = root.Child("rewards");
    assets->rewardCalculator = std::make_unique<ChapterRewardCalculator>();
    assets->rewardCalculator->maxCoinReward = rewards.Require<float>("maxCoinReward");
    assets->rewardCalculator->coinPerWorld = rewards.Require<float>("coinPerWorld");
    assets->rewardCalculator->maxScrewsReward = rewards.Require<float>("maxScrewsReward");
    assets->rewardCalculator->screwsPerWorld = rewards.Require<float>("screwsPerWorld");

    const Reader current = root.Child("currentChapter");
    assets->currentChapterData = std::make_unique<CurrentChapterData>();
    assets->currentChapterData->chapterIndex = current.Require<int>("chapterIndex");
    assets->currentChapterData->skipAttamept = current.Require<bool>("skipAttamept");
    // With three chapters listed, 0 to 2 pass and 3 fails; with an empty list even 0 fails. Only
    // the upper end is tested here.
    if (assets->currentChapterData->chapterIndex >= static_cast<int>(files.size())) {
        current.Child("chapterIndex")
            .Fail("an index into chapters (" + std::to_string(files.size()) + " listed)");
    }
    const Reader gameplay = root.Child("gameplay");
    GameplaySetup& setup = assets->gameplay;
    setup.carColliderSize = ReadVec3(gameplay, "carColliderSize");
    setup.carHitPoint = ReadVec3(gameplay, "carHitPoint");
    setup.cameraOffset = ReadVec3(gameplay, "cameraOffset");
    setup.cameraLookOffset = ReadVec3(gameplay, "cameraLookOffset");
    setup.cameraFieldOfView = gameplay.Require<float>("cameraFieldOfView");
    setup.groundColor = ReadColor(gameplay, "groundColor");
    setup.blockColor = ReadColor(gameplay, "blockColor");
    setup.carColor = ReadColor(gameplay, "carColor");
    // This has to come before the chapter files are opened: the file list and the index are used
    // below as if they had been read without fault.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());

    std::string errors;
    // A bad file does not end the loop, so one start reports the faults of all chapters, joined by
    // line breaks. If two of three files fail, both messages are returned and the good chapter is
    // discarded.
    for (const std::string& file : files) {
        auto chapter = LoadChapter(content, file);
        if (!chapter) {
            errors += (errors.empty() ? "" : "\n") + chapter.error();
            continue;
        }
        assets->chapters.push_back(std::move(chapter.value()));
    }
    if (!errors.empty()) return engine::Fail(errors);
    // Past the error check, chapters has one entry for each listed file in the same order, so the
    // bound tested against files.size() holds here too. The raw pointer stays good when assets is
    // moved, since the chapter itself lives on the heap.
    assets->currentChapterData->chapterData =
        assets->chapters[static_cast<size_t>(assets->currentChapterData->chapterIndex)].get();
    return assets;
}
