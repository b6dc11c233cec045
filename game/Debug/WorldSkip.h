#pragma once
// Testing tool: counts the chapter reached as won without playing it, paying its full coin and star
// reward and raising the chapter progress by one.
#include <vector>

#include "engine/core/Core.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/ChapterRewardCalculator.h"

class WorldSkip : public engine::Component {
  public:
    const ChapterRewardCalculator* chapterRewardCalculator = nullptr;
    /// In chapter order (process-lifetime assets).
    std::vector<ChapterData*> chaptersData;

    /// Needs a QResourceManager in the scene. Progress past the listed chapters is logged and skipped.
    void SkipCurrentWorld();
};
