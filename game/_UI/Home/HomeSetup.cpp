/*
 * Turns the home document into a HomeSetup in one pass. LoadHomeSetup reads the pages first, then
 * resolves the start page against them, then reads the bar sizes and the optional texts, looks and
 * pictures. Problems in the content do not stop the pass where they occur: they are left to the
 * reader, and Finish at the end decides whether the caller gets the setup or an error. The small
 * helpers in the unnamed namespace fill in defaults for whatever the document leaves out.
 */
#include "game/_UI/Home/HomeSetup.h"

#include <set>

#include "engine/content/Reader.h"
#include "game/Fernwick/Utilities/ContentReads.h"

namespace {
using engine::content::Reader;
namespace ui = engine::ui;

// Falls back at two levels: without the key the whole fallback is used, and with it each missing
// part is filled in separately. A "buttonActive" that gives only a color keeps the sprite
// "roundedRect".
ImageLook ReadLook(const Reader& r, std::string_view key, ImageLook fallback) {
    if (!r.Has(key)) return fallback;
    const Reader look = r.Child(key);
    return {look.Optional<std::string>("sprite", fallback.sprite),
            Fernwick::ReadHexColor(look, "color", fallback.color)};
}

// "home" has no branch of its own and takes the last return. A new page kind needs a branch here
// as well as an enum value, or its pages would be read as Home.
HomePageKind ReadKind(const Reader& page) {
    const auto kind = page.Require<std::string>("kind");
    if (kind == "shop") return HomePageKind::Shop;
    if (kind == "upgrades") return HomePageKind::Upgrades;
    if (kind == "talentTree") return HomePageKind::TalentTree;
    if (kind == "militaryBase") return HomePageKind::MilitaryBase;
    return HomePageKind::Home;  // the schema allows nothing else
}

// Unlike the page kind, the button may be left out: a missing value reads as Plain, and so does
// one that matches no branch.
BarButtonKind ReadButton(const Reader& page) {
    const auto kind = page.Optional<std::string>("button", "plain");
    if (kind == "lockable") return BarButtonKind::Lockable;
    if (kind == "talentTree") return BarButtonKind::TalentTree;
    return BarButtonKind::Plain;
}

// Each field is passed as its own fallback, so a key that is left out keeps the default from
// HomeTexts; without "play" the text stays "PLAY". A new text needs a line here before the
// document can change it.
void ReadTexts(const Reader& r, HomeTexts& t) {
    t.title = r.Optional<std::string>("title", t.title);
    t.chapterName = r.Optional<std::string>("chapterName", t.chapterName);
    t.reward = r.Optional<std::string>("reward", t.reward);
    t.lockedReward = r.Optional<std::string>("lockedReward", t.lockedReward);
    t.play = r.Optional<std::string>("play", t.play);
    t.notReached = r.Optional<std::string>("notReached", t.notReached);
    t.unlockAt = r.Optional<std::string>("unlockAt", t.unlockAt);
    t.comingSoon = r.Optional<std::string>("comingSoon", t.comingSoon);
    t.talentLocked = r.Optional<std::string>("talentLocked", t.talentLocked);
    t.progress = r.Optional<std::string>("progress", t.progress);
    t.pageSoon = r.Optional<std::string>("pageSoon", t.pageSoon);
}

// Works on the defaults already in `l`, as ReadTexts does, so a document may restyle a single
// colour and leave the rest alone.
void ReadLooks(const Reader& r, HomeLooks& l) {
    l.buttonActive = ReadLook(r, "buttonActive", l.buttonActive);
    l.buttonInactive = ReadLook(r, "buttonInactive", l.buttonInactive);
    l.buttonLocked = ReadLook(r, "buttonLocked", l.buttonLocked);
    l.lockedIcon = ReadLook(r, "lockedIcon", l.lockedIcon);
    l.playActive = ReadLook(r, "playActive", l.playActive);
    l.playInactive = ReadLook(r, "playInactive", l.playInactive);
    l.icon = Fernwick::ReadHexColor(r, "icon", l.icon);
    l.text = Fernwick::ReadHexColor(r, "text", l.text);
    l.titleText = Fernwick::ReadHexColor(r, "titleText", l.titleText);
    l.playText = Fernwick::ReadHexColor(r, "playText", l.playText);
    l.pageBackground = Fernwick::ReadHexColor(r, "pageBackground", l.pageBackground);
    l.barBackground = Fernwick::ReadHexColor(r, "barBackground", l.barBackground);
    l.frame = Fernwick::ReadHexColor(r, "frame", l.frame);
    l.arrow = Fernwick::ReadHexColor(r, "arrow", l.arrow);
    l.coin = Fernwick::ReadHexColor(r, "coin", l.coin);
    l.star = Fernwick::ReadHexColor(r, "star", l.star);
    l.lockedTint = Fernwick::ReadHexColor(r, "lockedTint", l.lockedTint);
}
}  // namespace

// The first match wins, which is why LoadHomeSetup reports repeated names.
int HomeSetup::PageIndex(const std::string& name) const {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

engine::Result<HomeSetup> LoadHomeSetup(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kHomeFile);
    // Without a document there is nothing to read, so this error is returned at once; the other
    // failures wait for Finish.
    if (!document) return engine::Fail(document.error());
    const Reader root(kHomeFile, document.value());
    HomeSetup setup;

    std::set<std::string> names;
    // Pages are stored in document order, and a page with a repeated name is stored too, so a
    // position in the vector equals the position in the list.
    for (const Reader& page : root.Child("pages").Items()) {
        HomePageSetup p;
        p.name = page.Require<std::string>("name");
        p.title = page.Require<std::string>("title");
        p.kind = ReadKind(page);
        p.button = ReadButton(page);
        p.unlockRound = page.Optional<int>("unlockRound", 0);
        p.icon = page.Optional<std::string>("icon", p.icon);
        // insert() reports false in `second` when the name is already in the set. The set holds
        // its own copy, so moving `p` into the vector afterwards does not disturb it.
        if (!names.insert(p.name).second) (void)page.Child("name").Fail("a page name not used before");
        setup.pages.push_back(std::move(p));
    }
    // Resolved only after the loop, since PageIndex searches the pages collected so far. With
    // pages "a", "b" and "c", a start page of "c" becomes 2.
    const auto start = root.Require<std::string>("startPage");
    setup.startPage = setup.PageIndex(start);
    // Reported only while the reader has no earlier error, so that a missing name is not also
    // reported as an unlisted one.
    if (root.Ok() && setup.startPage < 0) (void)root.Child("startPage").Fail("the name of a listed page");

    const Reader bar = root.Child("bar");
    // The bar sizes are required, so the member defaults in HomeSetup do not stand in for a
    // missing one here.
    setup.barStartWidth = bar.Require<float>("startWidth");
    setup.barHeight = bar.Require<float>("height");
    setup.barScreenMargin = bar.Require<float>("screenMargin");
    setup.barMaxWidth = bar.Require<float>("maxWidth");
    setup.buttonSizeMultiplier = bar.Require<float>("buttonSizeMultiplier");
    setup.buttonWidthSeconds = bar.Require<float>("buttonWidthSeconds");

    if (root.Has("texts")) ReadTexts(root.Child("texts"), setup.texts);
    if (root.Has("looks")) ReadLooks(root.Child("looks"), setup.looks);
    if (root.Has("pictures")) {
        for (const Reader& picture : root.Child("pictures").Items()) {
            PicturePalette p;
            p.worldIcon = picture.Optional<std::string>("worldIcon", "");
            // Any colour a picture leaves out becomes this opaque mid grey.
            const ui::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
            p.skyTop = Fernwick::ReadHexColor(picture, "skyTop", grey);
            p.skyBottom = Fernwick::ReadHexColor(picture, "skyBottom", grey);
            p.sun = Fernwick::ReadHexColor(picture, "sun", grey);
            p.farBlocks = Fernwick::ReadHexColor(picture, "farBlocks", grey);
            p.nearBlocks = Fernwick::ReadHexColor(picture, "nearBlocks", grey);
            p.windows = Fernwick::ReadHexColor(picture, "windows", grey);
            p.ground = Fernwick::ReadHexColor(picture, "ground", grey);
            setup.pictures.push_back(std::move(p));
        }
    }
    // Has to stay after the last read, because problems noted by the reads above are turned into a
    // failure only here.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return setup;
}
