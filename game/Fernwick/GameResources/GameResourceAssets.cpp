/*
 * Builds the resource assets from one JSON document: load it, read both entries, check the reader,
 * then construct. A load or read error comes back as a failed Result and no assets are created.
 */
#include "game/Fernwick/GameResources/GameResourceAssets.h"

#include <cstdint>

#include "engine/content/Reader.h"

namespace Fernwick {

namespace {
constexpr const char* kResourcesFile = "resources.json";

struct AuthoredResource {
    int32_t initOrder = 0;
    int defaultValue = 0;
};

AuthoredResource ReadResource(const engine::content::Reader& root, const char* name) {
    engine::content::Reader entry = root.Child(name);
    return {entry.Require<int32_t>("initOrder"), entry.Require<int>("defaultValue")};
}
}  // namespace

engine::Result<std::unique_ptr<GameResourceAssets>> LoadGameResources(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kResourcesFile);
    if (!document) return engine::Fail(document.error());

    engine::content::Reader root(kResourcesFile, document.value());
    const AuthoredResource cash = ReadResource(root, "cash");
    const AuthoredResource levelNumber = ReadResource(root, "levelNumber");
    // Must come before the assets are built: the numbers read above count only once Finish
    // succeeds.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());

    // Each resource is built in place from a temporary, because GameResource deletes its copy
    // constructor. Passing them through std::make_unique would need a copy or move.
    return std::unique_ptr<GameResourceAssets>(
        new GameResourceAssets{Cash(cash.initOrder, cash.defaultValue),
                               LevelNumber(levelNumber.initOrder, levelNumber.defaultValue)});
}

}  // namespace Fernwick
