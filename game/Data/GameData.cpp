/*
 * Loads the content families one after another into a single GameData, passing every loader's
 * result through a shared fault collector so that one failure does not stop the rest. A loader
 * that needs another family's data runs only if that family arrived. Weapon templates are built
 * midway, once the looks they use are stored, and chapters are later cross-checked against the
 * enemies and hostages. The object is handed out only if no fault was collected; otherwise the
 * caller gets all the fault text at once.
 */
#include "game/Data/GameData.h"

#include <algorithm>

#include "game/ChapterData/LoadedChapterData.h"
#include "game/Skills/DataHolders/BladeDataHolder.h"
#include "game/Skills/DataHolders/DroneDataHolder.h"
#include "game/Skills/DataHolders/MiniGunDataHolder.h"
#include "game/Skills/DataHolders/MissileLauncherDataHolder.h"
#include "game/Skills/DataHolders/MolotovDataHolder.h"
#include "game/Weapons/AssaultRifle/AssaultRiflePrefab.h"
#include "game/Weapons/Minigun/MiniGunPrefab.h"
#include "game/Weapons/Sniper/SniperPrefab.h"
#include "game/Weapons/WeaponSkillRefs.h"
#include "game/_UI/TouchControl/TouchControlPanel.h"

namespace hordeway {

namespace {
// Each weapon's scene object, made when its skill is learned (the content names the skills).
void AssignWeaponTemplates(GameData& data) {
    // The skills, weapon looks and helicopter are dereferenced without a check, so this may run
    // only after their loads have succeeded.
    SkillAssets& skills = *data.skills;
    const WeaponLooks& looks = *data.weaponLooks;
    auto assign = [&skills](std::string_view name, engine::Prefab prefab) {
        // A skill name that the content does not have is passed over quietly, and the prefab made
        // for it is dropped.
        if (SkillData* skill = skills.FindSkill(name)) skill->skillObject = std::move(prefab);
    };
    assign("Assault Rifle", MakeAssaultRiflePrefab(skills, looks));
    // The sniper's aim marker lives in the touch-control panel's marker layer.
    assign("Sniper", MakeSniperPrefab(skills, looks, [] { return TouchControlPanel::MarkerParentOf(); }));
    assign("Minigun",
           MakeMiniGunPrefab(SkillRefsFor(skills, MiniGunDataHolder::kHolderName), *data.helicopter, looks));
    assign("Missile Launcher",
           MakeMissileLauncherPrefab(SkillRefsFor(skills, MissileLauncherDataHolder::kHolderName),
                                     data.missileLauncherLook));
    assign("Molotov",
           MakeMolotovPrefab(SkillRefsFor(skills, MolotovDataHolder::kHolderName), data.molotovLook));
    assign("Blades", MakeBladesPrefab(SkillRefsFor(skills, BladeDataHolder::kHolderName), data.bladesLook));
    assign("Bullet Drones", MakeBulletDronesPrefab(SkillRefsFor(skills, DroneDataHolder::kHolderName),
                                                   data.bulletDronesLook, looks));
}

// Collects the faults of every family so one run of the checker shows them all.
class Faults {
  public:
    // On success the result is left untouched for the caller to move the value out. On failure the
    // error text is split into lines, the new ones are kept, and false tells the caller to leave
    // its field as it was.
    template <class T>
    bool Take(engine::Result<T>& result) {
        if (result) return true;
        // Files read by several loaders (home.json, weapons.json) would repeat their schema faults.
        const std::string& text = result.error();
        for (std::size_t start = 0; start < text.size();) {
            // When no newline is left, find gives npos and min turns it into the text's length.
            // For "a\nb" the passes take 0 to 1 and 2 to 3, then start becomes 4 and the loop
            // ends.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            std::string line = text.substr(start, end - start);
            if (!line.empty() && std::find(_lines.begin(), _lines.end(), line) == _lines.end()) {
                // Appended before the move below, which leaves `line` without its text. The
                // separator goes in front of each line but the first, so the text has no trailing
                // newline.
                _text += (_text.empty() ? "" : "\n") + line;
                _lines.push_back(std::move(line));
            }
            start = end + 1;
        }
        return false;
    }
    bool Any() const { return !_text.empty(); }
    const std::string& Text() const { return _text; }

  private:
    // Lines already reported, kept whole so that a repeat is found by exact comparison.
    std::vector<std::string> _lines;
    std::string _text;
};
}  // namespace

engine::Result<std::unique_ptr<GameData>> GameData::Load(const std::filesystem::path& contentRoot) {
    std::error_code ec;
    // The error_code overload returns false where the other would throw, so a path that cannot be
    // examined ends in the same failure as a missing one.
    if (!std::filesystem::is_directory(contentRoot, ec)) {
        return engine::Fail("content folder not found: " + contentRoot.string());
    }
    // Created on the heap first and filled in place, so pointers into its members stay valid when
    // the unique_ptr is returned.
    auto data = std::make_unique<GameData>();
    data->_root = contentRoot;
    // One ContentRoot serves every loader, which lets the warnings be read from it in one go at
    // the end.
    engine::content::ContentRoot content(contentRoot);
    Faults faults;

    auto resources = Fernwick::LoadGameResources(content);
    if (faults.Take(resources)) data->resources = std::move(resources).value();
    auto currencies = LoadCurrencies(content);
    if (faults.Take(currencies)) data->currencies = std::move(currencies).value();
    auto talents = LoadTalents(content);
    if (faults.Take(talents)) data->talents = std::move(talents).value();
    // Skills are built against the talents. If those failed, their fault is already recorded, so
    // skipping this step hides nothing and avoids dereferencing null.
    if (data->talents) {
        auto skills = LoadSkills(content, *data->talents);
        if (faults.Take(skills)) data->skills = std::move(skills).value();
    }
    // Needs both earlier families, since the loader receives references to them.
    if (data->talents && data->skills) {
        auto metaScreens = LoadMetaScreens(content, *data->talents, *data->skills);
        if (faults.Take(metaScreens)) data->metaScreens = std::move(metaScreens).value();
    }
    auto chapters = LoadChapters(content);
    if (faults.Take(chapters)) data->chapters = std::move(chapters).value();
    // The list refers to the loaded chapters, so it has to come after them.
    if (data->chapters) {
        auto list = LoadChapterList(content, *data->chapters);
        if (faults.Take(list)) data->chapterList = std::move(list).value();
    }
    auto home = LoadHomeSetup(content);
    if (faults.Take(home)) data->home = std::move(home).value();
    auto endScreen = LoadEndScreenSetup(content);
    if (faults.Take(endScreen)) data->endScreen = std::move(endScreen).value();
    auto vault = LoadVault(content);
    if (faults.Take(vault)) data->vault = std::move(vault).value();
    auto challenges = LoadChallenges(content);
    if (faults.Take(challenges)) data->challenges = std::move(challenges).value();
    auto panels = LoadPanelSettings(content);
    if (faults.Take(panels)) data->panels = std::move(panels).value();
    auto weaponLooks = LoadWeaponLooks(content);
    if (faults.Take(weaponLooks)) data->weaponLooks = std::move(weaponLooks).value();
    auto missiles = LoadMissileLauncherLook(content);
    if (faults.Take(missiles)) data->missileLauncherLook = std::move(missiles).value();
    auto molotov = LoadMolotovLook(content);
    if (faults.Take(molotov)) data->molotovLook = std::move(molotov).value();
    auto blades = LoadBladesLook(content);
    if (faults.Take(blades)) data->bladesLook = std::move(blades).value();
    auto drones = LoadBulletDronesLook(content);
    if (faults.Take(drones)) data->bulletDronesLook = std::move(drones).value();
    auto helicopter = LoadHelicopterAssets(content);
    if (faults.Take(helicopter)) data->helicopter = std::move(helicopter).value();
    // Any fault so far means the whole load will fail, so the templates are not needed then. With
    // no fault, the pointers they dereference are set and the looks they point into already sit in
    // their final place in `data`.
    if (!faults.Any()) AssignWeaponTemplates(*data);
    auto runner = LoadRunnerHealthSettings(content);
    if (faults.Take(runner)) data->runnerHealth = std::move(runner).value();
    auto progression = LoadProgression(content);
    if (faults.Take(progression)) data->progression = std::move(progression).value();
    auto runScreens = LoadRunScreens(content);
    if (faults.Take(runScreens)) data->runScreens = std::move(runScreens).value();
    auto look = LoadLevelLook(content);
    if (faults.Take(look)) data->look = std::move(look).value();
    // Has to follow the load of `look`, which is handed over as the base for each chapter's own
    // look.
    if (data->chapters) {
        std::vector<std::string> files;
        for (const auto& chapter : data->chapters->chapters) {
            const auto* loaded = dynamic_cast<const LoadedChapterData*>(chapter.get());
            // Only chapters loaded from a level file have a source to read a look from.
            if (loaded && loaded->level) files.push_back(loaded->level->sourceFile);
        }
        // LookOf finds a look by chapter index, so the file list must match the chapters one to
        // one. With three chapters of which one has no level, only two files are gathered,
        // chapterLooks stays empty and LookOf returns `look` for every index.
        if (files.size() == data->chapters->chapters.size()) {
            auto looks = LoadChapterLooks(content, data->look, files);
            if (faults.Take(looks)) data->chapterLooks = std::move(looks).value();
        }
    }
    auto audio = Fernwick::LoadAudio(content);
    if (faults.Take(audio)) data->audio = std::move(audio).value();
    auto enemies = LoadEnemies(content);
    if (faults.Take(enemies)) data->enemies = std::move(enemies).value();
    // Every zombie kind a chapter names (plans, spawners, building releases) must exist.
    if (data->chapters && data->enemies) {
        for (const auto& chapter : data->chapters->chapters) {
            auto checked = CheckChapterZombieKinds(*data->enemies, *chapter);
            // The returned bool is ignored because a check has no value to store. The loop carries
            // on, so every chapter's faults are collected.
            faults.Take(checked);
        }
    }

    auto hostages = LoadHostages(content);
    if (faults.Take(hostages)) data->hostages = std::move(hostages).value();
    // The car must have a place for every hostage a chapter can rescue.
    if (data->chapters && data->hostages) {
        // Checked chapter by chapter like the zombie kinds, and only when both families loaded, as
        // both are dereferenced.
        for (const auto& chapter : data->chapters->chapters) {
            auto checked = CheckChapterHostages(*data->hostages, *chapter);
            faults.Take(checked);
        }
    }

    // The single way out for all collected faults; the partly filled object is destroyed along
    // with `data`.
    if (faults.Any()) return engine::Fail(faults.Text());
    // Read after the last loader, because each of them may have added warnings.
    data->contentWarnings = content.Warnings();
    return data;
}

}  // namespace hordeway
