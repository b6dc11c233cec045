/*
 * Creates the objects of a run in a fixed order: managers, wave loop, car with its vehicle or
 * camera, level, lighting and sky, screens, and finally the run observer. Optional parts come in
 * through callbacks that are called at set points, each able to use what was made before it. The
 * wave loop's hooks link the simulation to the screens: the loop is created early and the screens
 * fill its hooks later. The city builder can also be used alone, with default looks and no waves.
 * Objects refer to shared assets by pointer, so those assets must stay alive as long as the scene.
 */
#include "game/Scenes/GameplayScene.h"

#include <cassert>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/path/VertexPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Ui.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/ChapterData/CitySky.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/ChapterData/LevelLook.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Damageable/Car/Runner.h"
#include "game/Damageable/Car/RunnerAnimationManager.h"
#include "game/Damageable/Car/RunnerAnimator.h"
#include "game/Damageable/Car/RunnerPathFollower.h"
#include "game/Damageable/DamageablesManager.h"
#include "game/Damageable/Enemies/LevelNavigation.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/Events/GameEventsManager.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Fernwick/GameResources/GameResourceManager.h"
#include "game/RunFlow/GameTimeManager.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/WaveManager/PathTemplates.h"
#include "game/WaveManager/RunObserver.h"
#include "game/WaveManager/WaveManager.h"
#include "game/WaveManager/WaveSeams.h"
#include "game/_UI/Transitions/LoadingPanel.h"
#include "game/_UI/Transitions/TransitionPanels.h"
#include "game/_UI/Transitions/WaveChangingPanel.h"

namespace {
// Buildings of this kind are plain scenery and are never offered to the installed building
// builder.
constexpr const char* kSceneryBuilding = "block";

// Assembles the car from the bottom layer up: collider and tag on the root, the visible mesh two
// levels below, then the components that refer to these parts. Weapons and health are not added
// here but through addToCar.
void BuildCar(engine::Scene& scene, const GameplaySceneRefs& refs, engine::GameObject& car) {
    const GameplaySetup& setup = *refs.gameplay;
    car.SetTag(kCarTag);
    // Raising the centre by half the height puts the bottom of the box at the car's origin. A car
    // 2 units high gets its centre at 1 and reaches from 0 to 2, so the origin can sit on the
    // road.
    car.AddComponent<engine::BoxCollider>(setup.carColliderSize)
        .SetCenter({0.0f, setup.carColliderSize.y * 0.5f, 0.0f});

    // This object lies between the root and the mesh and is what the path follower receives as its
    // graphics. Moving or turning it carries the mesh along and leaves the collider and the hit
    // point on the root where they are.
    engine::GameObject& body = scene.CreateObject("Graphics", &car.transform());
    engine::GameObject& shell = scene.CreateObject("Body", &body.transform());
    // The parts carry their tints in vertex colours; the material stays white.
    shell.AddComponent<engine::MeshRenderer>(CarMesh(setup.carColliderSize, setup.carColor),
                                             FlatMaterial("Car", engine::Vec4(1.0f)));

    engine::GameObject& hitPoint = scene.CreateObject("HitPoint", &car.transform());
    hitPoint.transform().SetLocalPosition(setup.carHitPoint);

    // Created before the follower and the animation manager because both take a reference to this
    // one animator.
    auto& animator = car.AddComponent<RunnerAnimator>();
    auto& runner = car.AddComponent<Runner>();
    runner.typeHolder = refs.typeHolder;
    runner.hitPoint = engine::Ref<engine::GameObject>(hitPoint);
    auto& follower = car.AddComponent<RunnerPathFollower>();
    follower.animator = engine::Ref<RunnerAnimator>(animator);
    follower.graphics = engine::Ref<engine::GameObject>(body);
    car.AddComponent<RunnerAnimationManager>().anim = engine::Ref<RunnerAnimator>(animator);
}

// The chase camera, built only for runs whose vehicle does not bring a camera of its own.
void BuildCamera(engine::Scene& scene, const GameplaySetup& setup, engine::GameObject& car) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = setup.cameraFieldOfView;
    auto& follow = cameraObject.AddComponent<engine::FollowCamera>();
    follow.target = engine::Ref<engine::GameObject>(car);
    follow.offset = setup.cameraOffset;
    follow.lookOffset = setup.cameraLookOffset;
    // Must come last: the position follows from the target and the offsets set above. Placing the
    // camera now spares the first frame a view from the scene's origin.
    follow.ForcePosition();
}
// The street under every wave's path segment, with its lights. Looks only: no colliders.
void BuildStreets(engine::Scene& scene, const std::vector<WaveData>& waves, engine::Transform* parent,
                  const LevelLook& levelLook) {
    const StreetLook& look = levelLook.street;
    // The materials are made once, outside the loop, and shared by the segments of every wave. The
    // furniture takes the pole material too, so changing that one changes both.
    auto street = FlatMaterial("Street", engine::Vec4(1.0f));
    auto poles = FlatMaterial("Poles", engine::Vec4(1.0f));
    auto lamps = GlowMaterial("Lamps", look.lamp);
    engine::GameObject& streets = scene.CreateObject("Streets", parent);
    for (const WaveData& wave : waves) {
        // A wave without a path, or with one that gives no curve, only loses its own piece of
        // street; the remaining waves are still laid out.
        if (!wave.pathDefinition) continue;
        auto curve = BuildPathCurve(*wave.pathDefinition, wave.pathDefinition->name);
        if (!curve) continue;  // the loader already reported it
        const engine::VertexPath path(curve.value(), 0.5f);
        engine::GameObject& segment =
            scene.CreateObject("Street " + wave.pathDefinition->name, &streets.transform());
        segment.AddComponent<engine::MeshRenderer>(StreetMesh(path, look), street);
        scene.CreateObject("Poles", &segment.transform())
            .AddComponent<engine::MeshRenderer>(StreetLightPoles(path, look), poles);
        scene.CreateObject("Lamps", &segment.transform())
            .AddComponent<engine::MeshRenderer>(StreetLightLamps(path, look), lamps);
        // Past the segment's end the street runs on (the next wave may turn): never a blank end.
        constexpr float kOnward = 40.0f;
        // The mesh functions may return nothing. No child object is made then, so no renderer is
        // left without a mesh.
        if (auto onward = StreetOnward(path, look, kOnward))
            scene.CreateObject("Onward", &segment.transform())
                .AddComponent<engine::MeshRenderer>(onward, street);
        if (auto furniture = StreetFurnitureMesh(path, levelLook))
            scene.CreateObject("Furniture", &segment.transform())
                .AddComponent<engine::MeshRenderer>(furniture, poles);
    }
}

// A low evening sun from behind the car's right shoulder, a cool ambient and a haze that hides the
// city's edge.
void BuildLighting(engine::Scene& scene, const SceneLighting& lighting) {
    engine::GameObject& sun = scene.CreateObject("Directional Light");
    sun.transform().SetLocalRotation(engine::Euler(lighting.sunRotation));
    auto& light = sun.AddComponent<engine::Light>();
    light.color = lighting.sunColor;
    light.intensity = lighting.sunIntensity;
    // Ambient light and fog belong to the scene's render settings, not to the sun object, so they
    // apply to whatever the scene draws.
    auto& settings = scene.Service<engine::RenderSettings>();
    settings.ambientLight = lighting.ambient;
    settings.fog = true;
    settings.fogColor = lighting.fogColor;
    settings.fogStartDistance = lighting.fogStart;
    settings.fogEndDistance = lighting.fogEnd;
}

// Order on the canvas is depth: the run's screens come first, then the wave cover, the messages
// and at the very top the loading panel. Moving a panel up in this function would let later ones
// hide it.
void BuildGameplayUi(engine::Scene& scene, const GameplaySceneRefs& refs, WaveManager& waveManager) {
    namespace ui = engine::ui;
    ui::EventSystem::Of(scene);
    engine::GameObject& canvas = ui::CreateUiObject(scene, "Canvas");
    canvas.AddComponent<ui::Canvas>();
    // The hooks are passed by reference, so what the screens put in them goes directly into the
    // wave manager that was created earlier.
    if (refs.addScreens) refs.addScreens(scene, canvas, waveManager.hooks);
    // The wave-changing panel covers the first wave's load; the loading panel covers the scene's.
    BuildWaveChangingPanel(scene, canvas, *refs.panels, refs.runTexts);
    ConnectWaveChangingPanel(waveManager.hooks);
    BuildToastPanel(scene, canvas, *refs.panels);  // also says when saving fails
    BuildLoadingPanel(scene, canvas, *refs.panels);
}
}  // namespace

// Builds the ground, the buildings, the streets and the spawn areas as four branches under the
// given parent. The ground and the plain blocks get colliders; streets are only for show.
void BuildLevel(engine::Scene& scene, const LevelDefinition& level, const GameplaySetup& setup,
                engine::Transform* parent, const std::vector<WaveData>& waves, const LevelLook* look) {
    engine::GameObject& ground = scene.CreateObject("Ground", parent);
    ground.SetTag(kGroundTag);
    ground.transform().SetLocalPosition(level.ground.center);
    ground.AddComponent<engine::BoxCollider>(level.ground.size);
    // Copied so that the rest of the function can use one look, whether the caller gave one or the
    // defaults apply.
    const LevelLook chapterLook = look ? *look : LevelLook{};
    // A ground colour in the chapter's look wins over the one from the general setup.
    AddBoxLook(ground, level.ground.size,
               FlatMaterial("Ground", chapterLook.city.ground.value_or(setup.groundColor)));

    auto windowMaterial = GlowMaterial("Windows", chapterLook.city.windows);
    engine::GameObject& city = scene.CreateObject("Buildings", parent);
    // The index goes into the object's name and also selects the facade colour and the windows. It
    // counts specially built buildings too, so inserting one shifts the look of those after it.
    for (size_t i = 0; i < level.buildings.size(); ++i) {
        const BuildingDefinition& building = level.buildings[i];
        engine::GameObject& object =
            scene.CreateObject(building.kind + " " + std::to_string(i), &city.transform());
        object.transform().SetLocalPosition(building.volume.center);
        object.transform().SetLocalRotation(engine::Euler(0.0f, building.volume.yaw, 0.0f));
        LevelContentBuilders& builders = LevelContentBuilders::Current();
        // The builder gets an object that is already placed and turned but has no collider or
        // mesh. Returning true means it has finished the building, and the loop moves on.
        // Returning false, or having no builder installed, falls through to a plain block, so an
        // unknown kind still stands as a solid obstacle.
        if (building.kind != kSceneryBuilding && builders.buildBuilding &&
            builders.buildBuilding(object, building)) {
            continue;
        }
        object.AddComponent<engine::BoxCollider>(building.volume.size);
        AddBoxLook(object, building.volume.size, FlatMaterial("Block", FacadeColor(chapterLook.city, i)));
        scene.CreateObject("Windows", &object.transform())
            .AddComponent<engine::MeshRenderer>(BuildingWindows(building.volume.size, i), windowMaterial);
    }

    BuildStreets(scene, waves, parent, chapterLook);

    engine::GameObject& areas = scene.CreateObject("SpawnAreas", parent);
    for (const SpawnAreaDefinition& area : level.spawnAreas) {
        engine::GameObject& object = scene.CreateObject("SpawnArea " + area.name, &areas.transform());
        object.transform().SetLocalPosition(area.area.center);
        object.transform().SetLocalRotation(engine::Euler(0.0f, area.area.yaw, 0.0f));
        // The crowd spawner reads an area's width and depth from its scale.
        object.transform().SetLocalScale(area.area.size);
    }
}

// The references asserted here are needed in every run. The callbacks, the look and the panels are
// tested where they are used, so a run can be built without them.
void BuildGameplayScene(engine::Scene& scene, const GameplaySceneRefs& refs) {
    assert(refs.events && refs.resources && refs.currentChapterData && refs.currentChapterData->chapterData &&
           refs.typeHolder && refs.gameplay &&
           "BuildGameplayScene: fill every GameplaySceneRefs member (and currentChapterData->chapterData)");

    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Fernwick::GameEventsManager>(*refs.events);
    managers.AddComponent<Fernwick::GameResourceManager>(*refs.resources);
    managers.AddComponent<GameTimeManager>();
    managers.AddComponent<QAnalytics>();
    managers.AddComponent<DamageablesManager>();
    if (refs.addManagers) refs.addManagers(managers);

    // Created before the car and the screens; the reference is kept because BuildGameplayUi fills
    // this component's hooks further down.
    engine::GameObject& waves = scene.CreateObject("WaveManager");
    auto& waveManager = waves.AddComponent<WaveManager>();
    waveManager.currentChapterData = refs.currentChapterData;
    waveManager.zombieSpawner = refs.zombieSpawner;

    engine::GameObject& car = scene.CreateObject("Car");
    BuildCar(scene, refs, car);
    // Exactly one of the two branches supplies the view, so a run never starts with both a vehicle
    // camera and a chase camera.
    if (refs.addVehicle) {
        refs.addVehicle(scene, car);
    } else {
        BuildCamera(scene, *refs.gameplay, car);
    }
    // Comes after the vehicle as well, so the equipment is added to a car that already has
    // whatever addVehicle put on it.
    if (refs.addToCar) refs.addToCar(scene, car);

    // Only chapters of the loaded type carry a level definition. For another type, or when the
    // level is empty, the ground, the city, the navmesh and addToLevel are all skipped, while the
    // car and the wave loop remain.
    if (auto* chapter = dynamic_cast<const LoadedChapterData*>(refs.currentChapterData->chapterData);
        chapter && chapter->level) {
        engine::GameObject& level = scene.CreateObject("Level");
        BuildLevel(scene, *chapter->level, *refs.gameplay, &level.transform(), chapter->waveDatas, refs.look);
        // Zombies chase on the navmesh: ground minus building footprints.
        if (auto baked = BakeLevelNavMesh(scene, *chapter->level); !baked) {
            // A failed bake is only logged. The level stays in place and addToLevel still runs.
            engine::Log::Error("The level's navigation could not be baked: {}", baked.error());
        }
        if (refs.addToLevel) refs.addToLevel(scene, level);
    }

    BuildLighting(scene, refs.look ? refs.look->lighting : SceneLighting{});
    scene.CreateObject("Sky").AddComponent<CitySky>().color =
        refs.look ? refs.look->city.sky : CityLook{}.sky;
    // Without panels no canvas is made and addScreens is not called, so the wave loop's hooks get
    // nothing from the screens. It runs after addToCar because the health display looks for the
    // car's health.
    if (refs.panels) BuildGameplayUi(scene, refs, waveManager);

    auto& observer = scene.CreateObject("RunObserver").AddComponent<RunObserver>();
    observer.currentChapterData = refs.currentChapterData;
    observer.typeHolder = refs.typeHolder;
    observer.skills = refs.skills;
}
