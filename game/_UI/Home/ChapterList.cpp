/*
 * Turns the chapter index file into two lists of pointers to chapters that are already loaded.
 * File names are matched by position, so the index and the loaded assets must agree in length and
 * order.
 */
#include "game/_UI/Home/ChapterList.h"

#include <string>

#include "engine/content/Reader.h"

engine::Result<ChapterList> LoadChapterList(engine::content::ContentRoot& content,
                                            const ChapterAssets& chapters) {
    auto document = content.LoadDocument(kChapterIndexFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kChapterIndexFile, document.value());
    const auto files = root.Require<std::vector<std::string>>("chapters");
    const auto looped = root.Require<std::vector<std::string>>("loopedChaptersData");
    if (!root.Ok()) return engine::Fail(root.Finish().error());
    // The position of a name in files is used below as an index into chaptersData, so unequal
    // lengths would pair names with wrong chapters or run past the end.
    if (files.size() != chapters.chapters.size()) {
        return engine::Fail(std::string(kChapterIndexFile) + ": /chapters: " + std::to_string(files.size()) +
                            " files listed but " + std::to_string(chapters.chapters.size()) +
                            " chapters loaded (load both from the same index)");
    }
    ChapterList list;
    for (const auto& chapter : chapters.chapters) list.chaptersData.push_back(chapter.get());
    const engine::content::Reader loopedReader = root.Child("loopedChaptersData");
    for (size_t i = 0; i < looped.size(); ++i) {
        // files.size() stands for not found, as no valid index reaches it.
        size_t found = files.size();
        for (size_t f = 0; f < files.size(); ++f) {
            if (files[f] == looped[i]) {
                found = f;
                break;
            }
        }
        if (found == files.size()) {
            (void)loopedReader.At(i).Fail("a chapter file listed in /chapters, got '" + looped[i] + "'");
            // Carries on so that one load reports every unknown name; Finish turns the collected
            // faults into the error.
            continue;
        }
        list.loopedChaptersData.push_back(list.chaptersData[found]);
    }
    if (looped.empty()) (void)loopedReader.Fail("at least one chapter to repeat");
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return list;
}
