#pragma once
// Everything authored about hostages (content/hostages.json): the kinds, the cage on the road, the
// riders' guns, the stand points on the car, the run screen's counter and the military-base page.
// Loaded once; lives for the whole process.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "engine/ui/Color.h"
#include "game/Hostages/HostageData.h"
#include "game/Hostages/HostageDataHolder.h"

class LoadedChapterData;

inline constexpr const char* kHostagesFile = "hostages.json";

/// How a kind's rider looks and shoots.
struct HostageLook {
    engine::Vec4 skin{0.85f, 0.66f, 0.5f, 1.0f};
    engine::Vec4 shirt{0.3f, 0.5f, 0.8f, 1.0f};
    engine::Vec4 pants{0.2f, 0.2f, 0.25f, 1.0f};
    engine::Vec4 hat{0.2f, 0.3f, 0.2f, 1.0f};
    float height = 1.3f;
    float attackSpeed = 0.6f;
    float damage = 10.0f;
};

struct HostageHolderSettings {
    float rescueDuration = 3.0f;
    /// The station volume the path's pointer meets: the car halts this far from the cage.
    engine::Vec3 stationSize{6.0f, 3.0f, 6.0f};
    engine::Vec3 cageSize{2.2f, 2.4f, 2.2f};
    engine::Vec4 cageColor{0.45f, 0.47f, 0.5f, 1.0f};
    engine::Vec4 barFill{0.35f, 0.85f, 0.4f, 1.0f};
    engine::Vec4 helpColor{1.0f, 0.9f, 0.3f, 1.0f};
    std::string helpText = "HELP!";
    /// How far from the cage its explosive stands.
    float explosiveDistance = 2.5f;
};

struct RiderSettings {
    float moveSpeed = 6.0f;
    float turnSpeed = 8.0f;
    float attackTurnSpeed = 10.0f;
    /// Side of the cube the rider sees into.
    float range = 16.0f;
};

struct HostageCounterSettings {
    std::string format = "{0}/{1}";
    engine::Vec2 anchor{1.0f, 1.0f};
    engine::Vec2 position{-30.0f, -135.0f};
    engine::Vec2 size{230.0f, 90.0f};
};

struct MilitaryBaseTexts {
    std::string title = "BASE";
    std::string locked = "Chatper <color=red><size=45>{0}</size></color>";
    std::string level = "LEVEL {0}";
    std::string cost = "{0}/{1}";
    std::string lockedToast = "Rescue at <color=red>Chapter {0}</color>";
    std::string moreToast = "Rescue <color=red>{0}</color> more time";
    std::string upgrade = "UPGRADE";
    std::string close = "CLOSE";
    std::string rescues = "RESCUES";
};

struct MilitaryBaseLooks {
    engine::ui::Color card{0.14f, 0.17f, 0.24f, 1.0f};
    engine::ui::Color lockedCover{0.05f, 0.06f, 0.08f, 0.85f};
    engine::ui::Color indicator{1.0f, 0.25f, 0.2f, 1.0f};
    engine::ui::Color panel{0.1f, 0.12f, 0.17f, 0.97f};
    engine::ui::Color barBack{0.06f, 0.07f, 0.1f, 1.0f};
    engine::ui::Color barFill{0.35f, 0.85f, 0.4f, 1.0f};
    engine::ui::Color activeUpgrade{0.98f, 0.62f, 0.12f, 1.0f};
    engine::ui::Color inactiveUpgrade{0.35f, 0.35f, 0.38f, 1.0f};
    engine::ui::Color text{0.96f, 0.97f, 1.0f, 1.0f};
    engine::ui::Color title{1.0f, 0.72f, 0.25f, 1.0f};
};

struct HostageAssets {
    /// In display order; the holder's list points into these.
    std::vector<std::unique_ptr<HostageData>> kinds;
    /// One look per kind, same order.
    std::vector<HostageLook> looks;
    HostageDataHolder holder;
    HostageHolderSettings holderSettings;
    RiderSettings rider;
    /// On the car, in its own space; handed out in this order.
    std::vector<engine::Vec3> standPoints;
    HostageCounterSettings counter;
    MilitaryBaseTexts texts;
    MilitaryBaseLooks baseLooks;
};

/// Reads "hostages.json". The error names the file, the JSON pointer and the fault (also: two kinds on
/// one preference key, no kind unlocked from the start).
engine::Result<std::unique_ptr<HostageAssets>> LoadHostages(engine::content::ContentRoot& content);

/// A chapter must not hold more hostages than the car has stand points: the last riders would have
/// nowhere to go.
engine::Result<void> CheckChapterHostages(const HostageAssets& hostages, const LoadedChapterData& chapter);
