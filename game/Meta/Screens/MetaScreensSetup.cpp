/*
 * Reads the authored between-run screens into one setup object, resolving talent ids and skill
 * names to pointers into the assets loaded before it. Optional sections are laid over the defaults
 * of the structs, so a file may name only what it changes. A bad reference does not stop the
 * reading: the entry is left out, the fault is noted on the reader, and Finish() at the end turns
 * it into the returned error. The talent chain has to be read before the skill unlocks, which are
 * checked against its length.
 */
#include "game/Meta/Screens/MetaScreensSetup.h"

#include "engine/content/Reader.h"
#include "game/Fernwick/Utilities/ContentReads.h"
#include "game/Meta/Talents/TalentLoader.h"
#include "game/Skills/SkillLoader.h"

namespace {
using engine::content::Reader;

// The two parts fall back separately: a look that gives only "color" keeps the sprite of the
// fallback, and one that gives only "sprite" keeps its colour.
ImageLook ReadLook(const Reader& r, std::string_view key, ImageLook fallback) {
    if (!r.Has(key)) return fallback;
    const Reader look = r.Child(key);
    return {look.Optional<std::string>("sprite", fallback.sprite),
            Fernwick::ReadHexColor(look, "color", fallback.color)};
}

// Keeps the order of the file and any repeats, since a chain may name the same talent more than
// once.
std::vector<TalentTreeUpgradeData*> ReadTalentList(const Reader& list, const TalentAssets& talents) {
    std::vector<TalentTreeUpgradeData*> result;
    for (const Reader& item : list.Items()) {
        const auto id = item.As<std::string>();
        if (TalentTreeUpgradeData* talent = talents.Find(id)) {
            result.push_back(talent);
        } else {
            (void)item.Fail("the id of a talent in talents.json, got '" + id + "'");
        }
    }
    return result;
}

void ReadTexts(const Reader& r, MetaScreensTexts& t) {
    // The current value of the field serves as its own fallback, so a missing key leaves the
    // default from the struct in place.
    auto read = [&r](const char* key, std::string& field) { field = r.Optional<std::string>(key, field); };
    read("talentTitle", t.talentTitle);
    read("armoryTitle", t.armoryTitle);
    read("nodeLevel", t.nodeLevel);
    read("buy", t.buy);
    read("notEnough", t.notEnough);
    read("notEnoughCoins", t.notEnoughCoins);
    read("perksFirst", t.perksFirst);
    read("newSkills", t.newSkills);
    read("equipped", t.equipped);
    read("equip", t.equip);
    read("weaponEquipped", t.weaponEquipped);
    read("upgrade", t.upgrade);
    read("weaponLevel", t.weaponLevel);
    read("tileLevel", t.tileLevel);
    read("unlockAt", t.unlockAt);
    read("unlockAtUpgrades", t.unlockAtUpgrades);
    read("upgradesHeader", t.upgradesHeader);
    read("statLine", t.statLine);
    read("weaponsTab", t.weaponsTab);
    read("upgradesTab", t.upgradesTab);
    read("collectionTab", t.collectionTab);
    read("unlockedGroup", t.unlockedGroup);
    read("lockedGroup", t.lockedGroup);
}

void ReadLooks(const Reader& r, MetaScreensLooks& l) {
    auto color = [&r](const char* key, engine::ui::Color& field) {
        field = Fernwick::ReadHexColor(r, key, field);
    };
    color("background", l.background);
    color("card", l.card);
    color("cardDone", l.cardDone);
    color("lockDim", l.lockDim);
    color("text", l.text);
    color("textDim", l.textDim);
    color("title", l.title);
    color("accent", l.accent);
    color("badge", l.badge);
    l.activeButton = ReadLook(r, "activeButton", l.activeButton);
    l.inactiveButton = ReadLook(r, "inactiveButton", l.inactiveButton);
    l.coin = ReadLook(r, "coin", l.coin);
    l.star = ReadLook(r, "star", l.star);
}
}  // namespace

ImageLook MetaScreensSetup::Icon(const std::string& name) const {
    if (auto it = icons.find(name); it != icons.end()) return it->second;
    // An icon without an entry is drawn in the text colour, which the "looks" section may have
    // changed. An empty name gives the plain "white" sprite.
    return {name.empty() ? "white" : name, looks.text};
}

engine::Result<MetaScreensSetup> LoadMetaScreens(engine::content::ContentRoot& content,
                                                 const TalentAssets& talents, const SkillAssets& skills) {
    auto document = content.LoadDocument(kMetaScreensFile);
    if (!document) return engine::Fail(document.error());
    const Reader root(kMetaScreensFile, document.value());

    MetaScreensSetup setup;
    const Reader tree = root.Child("talentTree");
    setup.updateTalents = ReadTalentList(tree.Child("head"), talents);
    setup.updateTalentsLoop = ReadTalentList(tree.Child("loop"), talents);
    if (tree.Has("summary")) {
        setup.allUpgrades = ReadTalentList(tree.Child("summary"), talents);
    } else {
        // Without a "summary" list the header shows every loaded talent, in the order of the
        // talents file.
        for (const auto& entry : talents.talents) setup.allUpgrades.push_back(entry.talent.get());
    }
    for (const Reader& item : tree.Child("skillUnlocks").Items()) {
        SkillUnlockData unlock;
        const auto name = item.Require<std::string>("skill");
        unlock.skill = skills.FindSkill(name);
        unlock.targetLevel = item.Require<int>("targetLevel");
        // One fault is reported per unlock: when the skill is unknown, its target level is not
        // checked.
        if (!unlock.skill) {
            (void)item.Child("skill").Fail("the skillName of a skill in skills.json, got '" + name + "'");
        } else if (unlock.targetLevel >= setup.ChainLength()) {
            (void)item.Child("targetLevel")
                .Fail("a node of the chain (below " + std::to_string(setup.ChainLength()) + ")");
        } else {
            setup.skillUnlockData.push_back(unlock);
        }
    }
    if (root.Has("icons")) {
        for (const auto& [name, look] : root.Child("icons").Members()) {
            // Unlike the looks above, an icon entry has no fallback sprite, so it must name one.
            setup.icons[name] = {look.Require<std::string>("sprite"), Fernwick::ReadHexColor(look, "color")};
        }
    }
    if (root.Has("texts")) ReadTexts(root.Child("texts"), setup.texts);
    if (root.Has("looks")) ReadLooks(root.Child("looks"), setup.looks);

    // Must stay after the last read, because a fault noted later would not reach the caller.
    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return setup;
}
