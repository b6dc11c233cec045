#pragma once
// The authored data assets of the game (events, resources, talents, currencies, ...): loaded once from
// content at start-up, alive for the whole process, shared by every scene. Scene builders hand them to
// the components that reference them. Must outlive the Engine.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/Car/RunnerHealthInstaller.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/EndScreen/EndScreenBuilder.h"
#include "game/Fernwick/Audio/AudioAssets.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Helicopter/HelicopterSettings.h"
#include "game/Hostages/HostageAssets.h"
#include "game/InGameResource/InGameXpResource.h"
#include "game/InGameResource/Progression.h"
#include "game/Meta/Screens/MetaScreensSetup.h"
#include "game/Meta/Talents/TalentLoader.h"
#include "game/Qorv/ChallengeSystem/ChallengeLoader.h"
#include "game/Qorv/CurrencyLoader.h"
#include "game/Qorv/VaultSystem/VaultLoader.h"
#include "game/Skills/SkillLoader.h"
#include "game/Weapons/Blades/BladesPrefab.h"
#include "game/Weapons/BulletDrones/BulletDronesPrefab.h"
#include "game/Weapons/MissileLauncher/MissileLauncherPrefab.h"
#include "game/Weapons/Molotov/MolotovPrefab.h"
#include "game/Weapons/WeaponLooks.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"
#include "game/_UI/Home/ChapterList.h"
#include "game/_UI/Home/HomeSetup.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"

namespace hordeway {

class GameData {
  public:
    /// Loads every asset family from `contentRoot`; the error lists every fault found (file, pointer,
    /// what was expected), nothing half-loaded.
    static engine::Result<std::unique_ptr<GameData>> Load(const std::filesystem::path& contentRoot);

    const std::filesystem::path& contentRoot() const { return _root; }
    /// Slips in the content that loading survived (a key given twice), one line each, to tell the author.
    std::vector<std::string> contentWarnings;

    Fernwick::GameEventAssets events;
    std::unique_ptr<Fernwick::GameResourceAssets> resources;
    std::unique_ptr<CurrencyAssets> currencies;
    std::unique_ptr<TalentAssets> talents;
    /// Every weapon's and the car's skill data, the run's skill registry and the in-run level.
    std::unique_ptr<SkillAssets> skills;
    /// The level-up queue's and card menus' settings, the drone's waves per chapter.
    ProgressionSettings progression;
    /// The run's experience (reset at every run's end).
    InGameXpResource experience;
    /// How the weapons look and sound (mounts, tracers, flashes).
    std::unique_ptr<WeaponLooks> weaponLooks;
    /// The area weapons' looks (their templates point into these).
    MissileLauncherLook missileLauncherLook;
    MolotovLook molotovLook;
    BladesLook bladesLook;
    BulletDronesLook bulletDronesLook;
    /// The helicopter levels: the helicopter, its hand-aimed gun and the touch controls' aim point.
    std::unique_ptr<HelicopterAssets> helicopter;
    /// The car's health, armour, regeneration and clinging zombies, and its HUD piece.
    RunnerHealthSettings runnerHealth;
    std::unique_ptr<ChapterAssets> chapters;
    std::unique_ptr<EnemyAssets> enemies;
    /// The hostage kinds, the cage, the riders and the military-base page (hostages.json).
    std::unique_ptr<HostageAssets> hostages;
    std::unique_ptr<Fernwick::AudioAssets> audio;
    DamageableTypeHolder damageableTypes;
    /// Timings and colours of the shared screens (loading, wave-changing, toasts).
    PanelSettings panels;
    /// The run's HUD, pause and end-of-run panels.
    RunScreensSettings runScreens;
    /// How the run scene's street and lighting look.
    LevelLook look;
    /// Each chapter's own look over `look` (to match its picture), in chapter order.
    std::vector<LevelLook> chapterLooks;
    /// The look of chapter `chapterIndex`; `look` for an index without one.
    const LevelLook& LookOf(int chapterIndex) const {
        if (chapterIndex < 0 || static_cast<size_t>(chapterIndex) >= chapterLooks.size()) return look;
        return chapterLooks[static_cast<size_t>(chapterIndex)];
    }
    /// The home scene (home.json) and the chapters it offers (chapters/index.json).
    HomeSetup home;
    ChapterList chapterList;
    /// The end-of-run video (home.json).
    EndScreenSetup endScreen;
    /// The shop page's vault slots (vault.json) and challenge list (challenges.json).
    VaultSetup vault;
    std::unique_ptr<ChallengeAssets> challenges;
    /// The talent tree's chain and the armory's texts (meta_screens.json).
    MetaScreensSetup metaScreens;

  private:
    std::filesystem::path _root;
};

}  // namespace hordeway
