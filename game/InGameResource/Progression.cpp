/*
 * Turns the progression document into one ProgressionSettings value. LoadProgression loads the
 * document, wraps it in a root Reader and passes child readers to the section helpers, which fill
 * the settings in place. A document that cannot be loaded ends the work at once. A bad value does
 * not: the results of Fail are dropped, reading goes on, and root.Finish() decides the outcome, so
 * a new section has to be read before that call.
 */
#include "game/InGameResource/Progression.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/content/Reader.h"
#include "game/Fernwick/Utilities/ContentReads.h"

namespace {

using engine::content::Reader;

// The drone's settings hold Vec4 colours while the content helper yields UI colours; the four
// channels are copied unchanged in the same order.
engine::Vec4 ToVec4(engine::ui::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Each key is a pair whose first number is its time. Only a step back in time is a fault, so times
// 0, 0.5, 0.5, 1 pass, while 0, 0.6, 0.4 is reported at index 2. A list with no key or one key
// never enters the loop.
Curve01 ReadCurve(const Reader& r, std::string_view key) {
    Curve01 curve;
    curve.keys = r.Require<std::vector<std::array<float, 2>>>(key);
    for (size_t i = 1; i < curve.keys.size(); ++i) {
        if (curve.keys[i][0] < curve.keys[i - 1][0]) {
            (void)r.Child(key).At(i).Fail("keys in rising time order");
            // One report per curve is enough. The keys are still returned as read, and the caller
            // carries on to the next value.
            break;
        }
    }
    return curve;
}

// Every member is overwritten with what is read, so the defaults in SkillMenuSettings matter to
// settings built in code, not to loaded ones.
void ReadMenus(const Reader& r, SkillMenuSettings& m) {
    const auto t = r.Child("timings");
    m.timings.touchBlockSeconds = t.Require<float>("touchBlockSeconds");
    m.timings.revealStepSeconds = t.Require<float>("revealStepSeconds");
    m.timings.completeDelaySeconds = t.Require<float>("completeDelaySeconds");
    m.timings.cardHideSeconds = t.Require<float>("cardHideSeconds");
    m.timings.cardShotSeconds = t.Require<float>("cardShotSeconds");
    m.timings.cardSelectSeconds = t.Require<float>("cardSelectSeconds");

    const auto l = r.Child("layout");
    m.layout.cardCount = l.Require<int>("cardCount");
    m.layout.cardSize = Fernwick::ReadVec2(l, "cardSize");
    m.layout.cardSpacing = l.Require<float>("cardSpacing");
    m.layout.cardRowY = l.Require<float>("cardRowY");
    m.layout.buttonSize = Fernwick::ReadVec2(l, "buttonSize");
    m.layout.buttonsFromBottom = l.Require<float>("buttonsFromBottom");
    m.layout.titleFromTop = l.Require<float>("titleFromTop");
    m.layout.titleFontSize = l.Require<int>("titleFontSize");
    m.layout.nameFontSize = l.Require<int>("nameFontSize");
    m.layout.rarityFontSize = l.Require<int>("rarityFontSize");
    m.layout.infoFontSize = l.Require<int>("infoFontSize");
    m.layout.extraFontSize = l.Require<int>("extraFontSize");
    m.layout.buttonFontSize = l.Require<int>("buttonFontSize");
    m.layout.iconSize = l.Require<float>("iconSize");
    m.layout.starSize = l.Require<float>("starSize");

    const auto c = r.Child("colors");
    m.colors.backdrop = Fernwick::ReadHexColor(c, "backdrop");
    m.colors.cardFace = Fernwick::ReadHexColor(c, "cardFace");
    m.colors.text = Fernwick::ReadHexColor(c, "text");
    m.colors.starEmpty = Fernwick::ReadHexColor(c, "starEmpty");
    m.colors.starFilled = Fernwick::ReadHexColor(c, "starFilled");
    m.colors.skipButton = Fernwick::ReadHexColor(c, "skipButton");
    m.colors.rerollButton = Fernwick::ReadHexColor(c, "rerollButton");
    m.colors.pickGlow = Fernwick::ReadHexColor(c, "pickGlow");

    const auto x = r.Child("texts");
    m.texts.upgradeTitle = x.Require<std::string>("upgradeTitle");
    m.texts.weaponTitle = x.Require<std::string>("weaponTitle");
    m.texts.skip = x.Require<std::string>("skip");
    m.texts.reroll = x.Require<std::string>("reroll");
}

// The document groups these values under "crash" and "look", but the struct is flat: "seconds"
// inside "crash" becomes crashSeconds and "spread" becomes crashSpread.
void ReadDrone(const Reader& r, LevelUpDroneSettings& d) {
    d.followOffset = Fernwick::ReadVec3(r, "followOffset");
    d.speed = r.Require<float>("speed");
    d.spawnHeight = r.Require<float>("spawnHeight");
    d.spawnDelaySeconds = r.Require<float>("spawnDelaySeconds");
    const auto crash = r.Child("crash");
    d.crashSeconds = crash.Require<float>("seconds");
    d.speedCurve = ReadCurve(crash, "speedCurve");
    d.crashSpread = crash.Require<float>("spread");
    d.smokeSeconds = crash.Require<float>("smokeSeconds");
    d.smokeRise = crash.Require<float>("smokeRise");
    d.afterCrashSeconds = crash.Require<float>("afterCrashSeconds");
    const auto look = r.Child("look");
    d.colliderRadius = look.Require<float>("colliderRadius");
    d.bodySize = Fernwick::ReadVec3(look, "bodySize");
    d.bodyColor = ToVec4(Fernwick::ReadHexColor(look, "bodyColor"));
    d.cargoColor = ToVec4(Fernwick::ReadHexColor(look, "cargoColor"));
}

}  // namespace

// The result points into the chapters vector, so it holds only while this settings object lives
// and the vector is not changed.
const ChapterDroneSpawns* ProgressionSettings::DroneSpawnsFor(int chapter) const {
    auto it = std::find_if(chapters.begin(), chapters.end(),
                           [chapter](const ChapterDroneSpawns& c) { return c.chapter == chapter; });
    return it == chapters.end() ? nullptr : &*it;
}

engine::Result<ProgressionSettings> LoadProgression(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kProgressionFile);
    if (!document) return engine::Fail(document.error());
    const Reader root(kProgressionFile, document.value());

    ProgressionSettings s;
    const auto experience = root.Child("experience");
    s.gunUnlockPoints = experience.Require<std::vector<int>>("gunUnlockPoints");
    // Ok() is asked first so that a list left empty by an earlier fault is not reported again as
    // an empty one.
    if (root.Ok() && s.gunUnlockPoints.empty())
        (void)experience.Child("gunUnlockPoints").Fail("at least one weapon-unlock level");

    ReadMenus(root.Child("menus"), s.menus);
    ReadDrone(root.Child("drone"), s.drone);

    const auto tutorial = root.Child("miniTutorial");
    s.miniTutorial.tapDelaySeconds = tutorial.Require<float>("tapDelaySeconds");
    s.miniTutorial.droneText = tutorial.Require<std::string>("droneText");
    s.miniTutorial.tapText = tutorial.Require<std::string>("tapText");

    // Chapter numbers met so far, used to detect a repeat.
    std::set<int> seen;
    const auto chapters = root.Child("chapters");
    const auto items = chapters.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const Reader& item = items[i];
        ChapterDroneSpawns entry;
        entry.chapter = item.Require<int>("chapter");
        entry.spawnLevels = item.Require<std::vector<int>>("spawnLevels");
        // The position may be left out, in which case the spawner stands at the origin.
        const auto position = item.Optional<std::array<float, 3>>("spawnerPosition", {0.0f, 0.0f, 0.0f});
        entry.spawnerPosition = {position[0], position[1], position[2]};
        // insert gives false in second when the number is already there, so chapters 1, 2, 1 put
        // the fault on the third entry. That entry is still appended.
        if (!seen.insert(entry.chapter).second) (void)item.Child("chapter").Fail("each chapter listed once");
        s.chapters.push_back(std::move(entry));
    }

    // The recorded faults become a failed result here, so returning the settings before this check
    // could hand out half-read values.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return s;
}
