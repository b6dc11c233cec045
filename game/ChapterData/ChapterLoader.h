#pragma once
// Reads the chapters from content: "chapters/index.json" lists the chapter files in play order, the
// reward numbers and the starting chapter selection; each chapter file holds its city and its waves.
// The assets live for the whole process (the app keeps them; scenes point at them).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "game/ChapterData/ChapterRewardCalculator.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/ChapterData/LoadedChapterData.h"

/// How the run scene sets up the car, its chase camera and the look of the city.
struct GameplaySetup {
    engine::Vec3 carColliderSize{2.2f, 1.6f, 4.2f};
    engine::Vec3 carHitPoint{0.0f, 1.0f, 0.0f};
    engine::Vec3 cameraOffset{0.0f, 12.0f, -10.0f};
    engine::Vec3 cameraLookOffset{0.0f, 0.0f, 4.0f};
    float cameraFieldOfView = 50.0f;
    engine::Vec4 groundColor{0.36f, 0.38f, 0.41f, 1.0f};
    engine::Vec4 blockColor{0.55f, 0.58f, 0.64f, 1.0f};
    engine::Vec4 carColor{0.85f, 0.62f, 0.2f, 1.0f};
};

struct ChapterAssets {
    /// In play order; index = chapter index.
    std::vector<std::unique_ptr<LoadedChapterData>> chapters;
    /// Points at chapters[its chapterIndex].
    std::unique_ptr<CurrentChapterData> currentChapterData;
    std::unique_ptr<ChapterRewardCalculator> rewardCalculator;
    GameplaySetup gameplay;
};

inline constexpr const char* kChapterIndexFile = "chapters/index.json";

/// Every fault of every file is listed (file, JSON pointer, what was expected); nothing half-loaded.
engine::Result<std::unique_ptr<ChapterAssets>> LoadChapters(engine::content::ContentRoot& content);
/// One chapter file (relative to the content root), e.g. a test fixture.
engine::Result<std::unique_ptr<LoadedChapterData>> LoadChapter(engine::content::ContentRoot& content,
                                                               std::string_view relativePath);
