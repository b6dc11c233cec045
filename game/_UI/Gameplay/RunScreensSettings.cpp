/*
 * Turns the run screens' JSON document into one RunScreensSettings value and resolves icon names
 * against it. LoadRunScreens opens the document, then walks it section by section through child
 * readers, with small helpers for the shapes that repeat: rectangles, panels and checked format
 * strings. Single reads are not tested for failure on the way; the root reader's Finish decides at
 * the end whether the caller gets the settings or an error. Icon is used afterwards, on loaded
 * settings, and depends on the icon map filled here.
 */
#include "game/_UI/Gameplay/RunScreensSettings.h"

#include <array>
#include <string_view>

#include "engine/content/Reader.h"
#include "game/Fernwick/Utilities/ContentReads.h"

namespace {

constexpr const char* kRunScreensFile = "run_screens.json";
using engine::content::Reader;

ScreenRect ReadRect(const Reader& r) {
    // The braces fill ScreenRect by position, so this order has to match the order of its fields.
    return {Fernwick::ReadVec2(r, "anchor"), Fernwick::ReadVec2(r, "position"),
            Fernwick::ReadVec2(r, "size")};
}

// Both panels go through here, so each one's JSON object needs the same six keys. Card, line and
// button are pairs, while icon, spacing and padding are single numbers.
PanelLayout ReadPanel(const Reader& r) {
    PanelLayout p;
    p.card = Fernwick::ReadVec2(r, "card");
    p.line = Fernwick::ReadVec2(r, "line");
    p.icon = r.Require<float>("icon");
    p.button = Fernwick::ReadVec2(r, "button");
    p.spacing = r.Require<float>("spacing");
    p.padding = r.Require<float>("padding");
    return p;
}

// A format whose placeholder is missing would silently show a label without its number.
std::string ReadFormat(const Reader& texts, std::string_view key, int placeholders) {
    std::string format = texts.Require<std::string>(key);
    // Once the reader reports a failure, the placeholder check is skipped, so a text that could
    // not be read does not also draw a complaint about its placeholders.
    if (!texts.Ok()) return format;
    for (int i = 0; i < placeholders; ++i) {
        // The closing brace is left off so that both "{0}" and "{0:...}" can match. With
        // placeholders = 2, "{0}/{1:02}" passes, while "{0}" alone fails at i = 1. "{10}" does not
        // count as {1}, and automatic "{}" is not accepted.
        const std::string open = "{" + std::to_string(i);
        if (format.find(open + "}") == std::string::npos && format.find(open + ":") == std::string::npos) {
            (void)texts.Child(key).Fail("a format containing {" + std::to_string(i) + "}, got '" + format +
                                        "'");
        }
    }
    return format;
}

}  // namespace

// A name missing from the map is taken as the sprite's own name, with the rest of the look left at
// IconLook's defaults. An empty name that is not in the map gives a wholly default look. The
// result is a copy, since the fallback exists only inside this call.
IconLook RunScreensSettings::Icon(const std::string& name) const {
    if (auto found = icons.find(name); found != icons.end()) return found->second;
    IconLook look;
    if (!name.empty()) look.sprite = name;
    return look;
}

engine::Result<RunScreensSettings> LoadRunScreens(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kRunScreensFile);
    // Without a document there is nothing to read, so this error returns before any reader is
    // made.
    if (!document) return engine::Fail(document.error());
    const Reader root(kRunScreensFile, document.value());

    RunScreensSettings s;
    const Reader texts = root.Child("texts");
    RunScreenTexts& t = s.texts;
    // The number is how many placeholders the text must contain, counted from {0}: 2 demands both
    // {0} and {1}. Raise it when the code that fills the format passes another value the text has
    // to show.
    t.roundFormat = ReadFormat(texts, "roundFormat", 2);
    t.finalRound = texts.Require<std::string>("finalRound");
    t.progressFormat = ReadFormat(texts, "progressFormat", 1);
    t.pathBlocked = texts.Require<std::string>("pathBlocked");
    t.holdToStart = texts.Require<std::string>("holdToStart");
    t.killFormat = ReadFormat(texts, "killFormat", 1);
    t.pauseButton = texts.Require<std::string>("pauseButton");
    t.pauseTitle = texts.Require<std::string>("pauseTitle");
    t.skillsTitle = texts.Require<std::string>("skillsTitle");
    t.noSkills = texts.Require<std::string>("noSkills");
    t.skillLevelFormat = ReadFormat(texts, "skillLevelFormat", 1);
    t.resume = texts.Require<std::string>("resume");
    t.home = texts.Require<std::string>("home");
    t.victory = texts.Require<std::string>("victory");
    t.defeat = texts.Require<std::string>("defeat");
    t.roundReachedFormat = ReadFormat(texts, "roundReachedFormat", 2);
    t.wavesCaption = texts.Require<std::string>("wavesCaption");
    t.rewardsCaption = texts.Require<std::string>("rewardsCaption");
    // The JSON key is plain "continue"; the field needs a longer name because continue is a C++
    // keyword.
    t.continueButton = texts.Require<std::string>("continue");
    t.leaveQuestion = texts.Require<std::string>("leaveQuestion");
    t.leaveDetail = texts.Require<std::string>("leaveDetail");
    t.leave = texts.Require<std::string>("leave");
    t.stay = texts.Require<std::string>("stay");
    t.firstRunHint = texts.Require<std::string>("firstRunHint");
    t.nextRoundFormat = ReadFormat(texts, "nextRoundFormat", 1);

    const Reader colors = root.Child("colors");
    RunScreenColors& c = s.colors;
    c.text = Fernwick::ReadHexColor(colors, "text");
    c.textDim = Fernwick::ReadHexColor(colors, "textDim");
    c.hudBackdrop = Fernwick::ReadHexColor(colors, "hudBackdrop");
    c.barBack = Fernwick::ReadHexColor(colors, "barBack");
    c.barFill = Fernwick::ReadHexColor(colors, "barFill");
    c.marker = Fernwick::ReadHexColor(colors, "marker");
    c.finalMarker = Fernwick::ReadHexColor(colors, "finalMarker");
    c.warning = Fernwick::ReadHexColor(colors, "warning");
    c.button = Fernwick::ReadHexColor(colors, "button");
    c.primaryButton = Fernwick::ReadHexColor(colors, "primaryButton");
    c.primaryButtonText = Fernwick::ReadHexColor(colors, "primaryButtonText");
    c.dim = Fernwick::ReadHexColor(colors, "dim");
    c.card = Fernwick::ReadHexColor(colors, "card");
    c.line = Fernwick::ReadHexColor(colors, "line");
    c.victory = Fernwick::ReadHexColor(colors, "victory");
    c.defeat = Fernwick::ReadHexColor(colors, "defeat");

    const Reader fonts = root.Child("fonts");
    s.fonts.title = fonts.Require<int>("title");
    s.fonts.heading = fonts.Require<int>("heading");
    s.fonts.body = fonts.Require<int>("body");
    s.fonts.small = fonts.Require<int>("small");

    const Reader timings = root.Child("timings");
    s.timings.finishPanelDelay = timings.Require<float>("finishPanelDelay");
    // These three keys begin with a capital, unlike their neighbours, and must match the JSON
    // exactly.
    s.timings.pathBlockShow = timings.Require<float>("PathBlockShow");
    s.timings.pathBlockIdle = timings.Require<float>("PathBlockIdle");
    s.timings.pathBlockHide = timings.Require<float>("PathBlockHide");
    s.timings.holdToStartPulse = timings.Require<float>("holdToStartPulse");

    const Reader hud = root.Child("hud");
    HudLayout& h = s.hud;
    h.pauseButton = ReadRect(hud.Child("pauseButton"));
    h.roundLabel = ReadRect(hud.Child("roundLabel"));
    h.progressBar = ReadRect(hud.Child("progressBar"));
    h.progressLabel = ReadRect(hud.Child("progressLabel"));
    // The two markers are bare pairs read straight from the hud section, not rectangles with an
    // anchor and position of their own.
    h.marker = Fernwick::ReadVec2(hud, "marker");
    h.finalMarker = Fernwick::ReadVec2(hud, "finalMarker");
    h.killCounter = ReadRect(hud.Child("killCounter"));
    h.healthSlot = ReadRect(hud.Child("healthSlot"));
    h.pathBlocked = ReadRect(hud.Child("pathBlocked"));
    h.holdToStart = ReadRect(hud.Child("holdToStart"));

    s.pausePanel = ReadPanel(root.Child("pausePanel"));
    s.finishPanel = ReadPanel(root.Child("finishPanel"));

    for (const auto& [name, icon] : root.Child("icons").Members()) {
        // The set of icons is open: whatever names the JSON section lists become the keys that
        // Icon looks up, so a new icon needs no change here.
        s.icons[name] = IconLook{icon.Require<std::string>("sprite"), Fernwick::ReadHexColor(icon, "color")};
    }

    // This has to stay after the last read, because it is the one place where failures from the
    // reads above reach the caller. On failure the partly filled settings are dropped.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return s;
}
