#pragma once
// The hostage templates and their installation: the cage on the road (holder, bar, help bubble), one
// rider per kind (model, range, gun), the hostage spawner that path segments get for their authored
// spawn points, and the stand points on the car. Every reference must outlive the scenes built after.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

struct BulletLook;
struct DamageableTypeHolder;
struct ExplosiveSettings;
struct HostageAssets;
struct HostageHolderSettings;
struct HostageLook;
struct RiderSettings;
class HostageData;
class QDataCollector;

inline constexpr const char* kHostageHolderName = "HostageHolder";
inline constexpr const char* kHelpBubbleName = "HelpBubble";
inline constexpr const char* kRescueBarName = "RescueBar";
inline constexpr const char* kCageName = "Cage";
inline constexpr const char* kStandPointsName = "HostageStandPoints";

/// The cage: a "Station"-tagged trigger of stationSize, HostageHolder, HostageHolderUI and their parts.
/// `rescued` is the hostages-rescued statistic.
engine::Prefab MakeHostageHolderPrefab(const HostageHolderSettings& settings, QDataCollector* rescued);

/// A kind's rider: Hostage, HostageMover, HostageTargetFinder (range from `rider`), HostageAttacker
/// firing `bullet` tracers with the kind's own damage and rate.
engine::Prefab MakeHostagePrefab(const HostageData& kind, const HostageLook& look, const RiderSettings& rider,
                                 const BulletLook& bullet);

/// Gives every kind its rider template and fills LevelContentBuilders::Current().buildHostageSpawner.
/// Call once at start-up, before the run scene is first built.
void InstallHostageContent(HostageAssets& assets, const ExplosiveSettings& explosive,
                           const DamageableTypeHolder* types, const BulletLook& bullet,
                           QDataCollector* rescued);

/// The car's HostageStandPoints with one node per authored point.
void InstallHostageStandPoints(engine::GameObject& car, const HostageAssets& assets);
