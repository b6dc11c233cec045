#pragma once
// The chapters the home page offers, in order, and the ones it repeats once those are exhausted.
// "chapters/index.json" lists the chapter files ("chapters", the order of play) and
// "loopedChaptersData" (files of that list, repeated in this order). The chapter assets are the ones
// the chapter loader made from "chapters"; they live for the whole process.
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/ChapterData/ChapterLoader.h"

struct ChapterList {
    std::vector<ChapterData*> chaptersData;
    /// Never empty once loaded.
    std::vector<ChapterData*> loopedChaptersData;
};

/// Maps the index's lists onto `chapters` (loaded from the same index, in its "chapters" order). The
/// error names the file, the pointer and the fault (a looped file that is not in "chapters", an empty
/// looped list, a chapter count that does not match the loaded assets).
engine::Result<ChapterList> LoadChapterList(engine::content::ContentRoot& content,
                                            const ChapterAssets& chapters);
