/*
 * Parses hostages.json into one HostageAssets and checks chapters against the result. LoadHostages
 * hands the sections to small readers that fill structs already holding defaults, and it records
 * rule violations on the reader at the entry they concern. Success is decided once, at
 * root.Finish(), so whatever was built from a faulty document is discarded as a whole.
 * CheckChapterHostages works on finished assets and compares a chapter's hostage count with the
 * stand points on the car.
 */
#include "game/Hostages/HostageAssets.h"

#include <set>

#include "engine/content/Reader.h"
#include "game/ChapterData/LoadedChapterData.h"
#include "game/Fernwick/Utilities/ContentReads.h"

namespace {
using engine::content::Reader;

// Converts to the UI colour type and back, because ReadHexColor works on that type while the looks
// store Vec4.
engine::Vec4 Colour(const Reader& r, std::string_view key, engine::Vec4 fallback) {
    const engine::ui::Color c =
        Fernwick::ReadHexColor(r, key, engine::ui::Color(fallback.x, fallback.y, fallback.z, fallback.w));
    return {c.r, c.g, c.b, c.a};
}

// Starts from a default HostageLook, so colours and height may be omitted. Once a look is given,
// attackSpeed and damage are required; a kind with no look at all gets the defaults for these too,
// 0.6 and 10.
HostageLook ReadLook(const Reader& r) {
    HostageLook look;
    look.skin = Colour(r, "skin", look.skin);
    look.shirt = Colour(r, "shirt", look.shirt);
    look.pants = Colour(r, "pants", look.pants);
    look.hat = Colour(r, "hat", look.hat);
    look.height = r.Optional<float>("height", look.height);
    look.attackSpeed = r.Require<float>("attackSpeed");
    look.damage = r.Require<float>("damage");
    return look;
}

// Colours and help text fall back to the values already in `h`; the duration, both sizes and the
// explosive's distance are read without a fallback.
void ReadHolder(const Reader& r, HostageHolderSettings& h) {
    h.rescueDuration = r.Require<float>("rescueDuration");
    h.stationSize = Fernwick::ReadVec3(r, "stationSize");
    h.cageSize = Fernwick::ReadVec3(r, "cageSize");
    h.cageColor = Colour(r, "cageColor", h.cageColor);
    h.barFill = Colour(r, "barFill", h.barFill);
    h.helpColor = Colour(r, "helpColor", h.helpColor);
    h.helpText = r.Optional<std::string>("helpText", h.helpText);
    h.explosiveDistance = r.Require<float>("explosiveDistance");
}

// Each label's current value is its own fallback, so the file can replace one text and keep the
// rest.
void ReadTexts(const Reader& r, MilitaryBaseTexts& t) {
    t.title = r.Optional<std::string>("title", t.title);
    t.locked = r.Optional<std::string>("locked", t.locked);
    t.level = r.Optional<std::string>("level", t.level);
    t.cost = r.Optional<std::string>("cost", t.cost);
    t.lockedToast = r.Optional<std::string>("lockedToast", t.lockedToast);
    t.moreToast = r.Optional<std::string>("moreToast", t.moreToast);
    t.upgrade = r.Optional<std::string>("upgrade", t.upgrade);
    t.close = r.Optional<std::string>("close", t.close);
    t.rescues = r.Optional<std::string>("rescues", t.rescues);
}

// These fields are UI colours already, so they skip the Vec4 conversion done by Colour.
void ReadBaseLooks(const Reader& r, MilitaryBaseLooks& l) {
    l.card = Fernwick::ReadHexColor(r, "card", l.card);
    l.lockedCover = Fernwick::ReadHexColor(r, "lockedCover", l.lockedCover);
    l.indicator = Fernwick::ReadHexColor(r, "indicator", l.indicator);
    l.panel = Fernwick::ReadHexColor(r, "panel", l.panel);
    l.barBack = Fernwick::ReadHexColor(r, "barBack", l.barBack);
    l.barFill = Fernwick::ReadHexColor(r, "barFill", l.barFill);
    l.activeUpgrade = Fernwick::ReadHexColor(r, "activeUpgrade", l.activeUpgrade);
    l.inactiveUpgrade = Fernwick::ReadHexColor(r, "inactiveUpgrade", l.inactiveUpgrade);
    l.text = Fernwick::ReadHexColor(r, "text", l.text);
    l.title = Fernwick::ReadHexColor(r, "title", l.title);
}
}  // namespace

engine::Result<std::unique_ptr<HostageAssets>> LoadHostages(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kHostagesFile);
    if (!document) return engine::Fail(document.error());
    const Reader root(kHostagesFile, document.value());
    auto assets = std::make_unique<HostageAssets>();

    std::set<std::string> keys;
    // Gathered over all kinds and tested after the loop, and only while root.Ok() holds, so an
    // unreadable unlockLevel is not also reported as a missing starting kind.
    bool anyFromStart = false;
    for (const Reader& item : root.Child("kinds").Items()) {
        auto kind = std::make_unique<HostageData>();
        kind->hostageName = item.Require<std::string>("hostageName");
        kind->prefKey = item.Require<std::string>("prefKey");
        // The icon is optional as a whole, but an icon that is present must name its sprite.
        if (item.Has("icon")) {
            const Reader icon = item.Child("icon");
            kind->hostageIcon = icon.Require<std::string>("sprite");
            kind->iconColor = Colour(icon, "color", kind->iconColor);
        }
        kind->unlockLevel = item.Require<int32_t>("unlockLevel");
        kind->workSpeed = item.Optional<float>("workSpeed", 0.0f);
        kind->workSpeedPerLevel = item.Optional<float>("workSpeedPerLevel", 0.0f);
        kind->upgradeCost = item.Require<int32_t>("upgradeCost");
        kind->upgradeCostPerLevel = item.Require<int32_t>("upgradeCostPerLevel");
        // Two kinds on one key would share one saved level and one rescue count.
        if (!keys.insert(kind->prefKey).second)
            (void)item.Child("prefKey").Fail("a preference key used once, '" + kind->prefKey + "' repeats");
        if (kind->unlockLevel == 0) anyFromStart = true;
        // Runs once for every kind, with or without a look, so that looks[i] belongs to kinds[i].
        assets->looks.push_back(item.Has("look") ? ReadLook(item.Child("look")) : HostageLook{});
        // Must come before the move on the next line, which leaves `kind` null. The pointer stays
        // valid afterwards, because moving a unique_ptr or growing the vector does not move the
        // HostageData itself.
        assets->holder.hostageDatas.push_back(kind.get());
        assets->kinds.push_back(std::move(kind));
    }
    // Holders draw among the unlocked kinds from the first chapter on: one must be there at once.
    if (root.Ok() && !anyFromStart) (void)root.Child("kinds").Fail("at least one kind with unlockLevel 0");

    ReadHolder(root.Child("holder"), assets->holderSettings);
    const Reader rider = root.Child("rider");
    assets->rider.moveSpeed = rider.Require<float>("moveSpeed");
    assets->rider.turnSpeed = rider.Require<float>("turnSpeed");
    assets->rider.attackTurnSpeed = rider.Require<float>("attackTurnSpeed");
    assets->rider.range = rider.Require<float>("range");
    for (const Reader& point : root.Child("standPoints").Items()) {
        const auto xyz = point.As<std::vector<float>>();
        // The size test keeps the three indexes in range; an entry of any other length adds no
        // stand point.
        if (xyz.size() == 3) assets->standPoints.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    // Without this section the struct's defaults stand. With it, only the format may be omitted;
    // the anchor, position and size are read without a fallback.
    if (root.Has("counter")) {
        const Reader counter = root.Child("counter");
        assets->counter.format = counter.Optional<std::string>("format", assets->counter.format);
        assets->counter.anchor = Fernwick::ReadVec2(counter, "anchor");
        assets->counter.position = Fernwick::ReadVec2(counter, "position");
        assets->counter.size = Fernwick::ReadVec2(counter, "size");
    }
    if (root.Has("texts")) ReadTexts(root.Child("texts"), assets->texts);
    if (root.Has("looks")) ReadBaseLooks(root.Child("looks"), assets->baseLooks);

    // The single exit for every fault recorded above; returning here frees the partly filled
    // assets.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return assets;
}

// Equality passes: 4 hostages fit 4 stand points, while 5 fail with an error giving both numbers.
engine::Result<void> CheckChapterHostages(const HostageAssets& hostages, const LoadedChapterData& chapter) {
    const int total = chapter.TotalHostage();
    const int places = static_cast<int>(hostages.standPoints.size());
    if (total <= places) return {};
    // The level pointer can be null, in which case the message begins with the plain word
    // "chapter".
    const std::string file = chapter.level ? chapter.level->sourceFile : std::string("chapter");
    return engine::Fail(file + ": /waves: " + std::to_string(total) + " hostages, but the car has " +
                        std::to_string(places) + " stand points (" + kHostagesFile +
                        ": /standPoints); at most as many hostages as stand points");
}
