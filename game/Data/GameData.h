#pragma once
// The authored data assets of the game (events, resources, talents, currencies, ...): loaded once from
// content at start-up, alive for the whole process, shared by every scene. Scene builders hand them to
// the components that reference them. Must outlive the Engine.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "game/ChapterData/ChapterLoader.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Damageable/DamageableTypeHolder.h"
#include "game/Damageable/Enemies/EnemyAssets.h"
#include "game/Fernwick/Audio/AudioAssets.h"
#include "game/Fernwick/Events/GameEventAssets.h"
#include "game/Fernwick/GameResources/GameResourceAssets.h"
#include "game/Meta/Talents/TalentLoader.h"
#include "game/Qorv/CurrencyLoader.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"

namespace hordeway {

class GameData {
public:
    /// Loads every asset family from `contentRoot`; the error lists every fault found (file, pointer,
    /// what was expected), nothing half-loaded.
    static engine::Result<std::unique_ptr<GameData>> Load(const std::filesystem::path& contentRoot);

    const std::filesystem::path& contentRoot() const { return _root; }

    Fernwick::GameEventAssets events;
    std::unique_ptr<Fernwick::GameResourceAssets> resources;
    std::unique_ptr<CurrencyAssets> currencies;
    std::unique_ptr<TalentAssets> talents;
    std::unique_ptr<ChapterAssets> chapters;
    std::unique_ptr<EnemyAssets> enemies;
    std::unique_ptr<Fernwick::AudioAssets> audio;
    DamageableTypeHolder damageableTypes;
    /// Timings and colours of the shared screens (loading, wave-changing, toasts).
    PanelSettings panels;
    /// How the run scene's street and lighting look.
    LevelLook look;

private:
    std::filesystem::path _root;
};

}  // namespace hordeway
