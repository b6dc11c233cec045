#pragma once
// Decides when the player picks new skills during a run and shows the level-up menus one after another.
// Grants (between waves, a boss kill, a shot-down drone, enough experience) queue menu routines; the
// manager presents itself to the pop-up queue and, when its turn comes, runs them in order, each built
// when it starts. It ends with PanelCloseEvent once the queue is empty, also when the run is over and
// every queued menu ends at once. Experience comes from counted zombie kills, by each kind's authored
// experience.
#include <deque>
#include <vector>

#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/IPopUpPanel.h"

class Enemy;
class InGameXpResource;
class LevelDataHolder;
class SkillDataHolder;
class SkillMenu;

class InGameXpManager : public engine::Component, public IPopUpPanel {
  public:
    /// The development shortcut's key ('q'), which queues an upgrade menu.
    static constexpr int kFreeLevelUpKey = 'q';

    /// Process-lifetime assets: the run's experience, the in-run level (its values are the experience
    /// needed per level) and the skill registry.
    InGameXpResource* inGameXpResource = nullptr;
    LevelDataHolder* inGameXpLevelData = nullptr;
    SkillDataHolder* skillDataHolder = nullptr;
    /// The two menus (scene objects).
    engine::Ref<SkillMenu> upgradeSkillMenu;
    engine::Ref<SkillMenu> weaponSkillMenu;
    /// In-run levels at which, one after the other, an experience level-up opens the weapon menu (the
    /// first level-up that reaches the next one). At least one entry.
    std::vector<int> gunUnlockPoints;
    /// Whether the Q shortcut works (development builds and tests).
    bool enableDebugShortcut = true;

    /// Index of the next weapon-unlock level in gunUnlockPoints.
    int LevelUpIndex = 0;

    /// The cached manager; else the first in the scene (inactive included), cached; nullptr when none.
    static InGameXpManager* Instance();

    /// Queues an upgrade menu (the wave loop after every wave but the last).
    void ShowLevelUpPanel();
    /// The same: one extra level-up (a boss kill, a shot-down drone, the free-skill button).
    void GrantLevelUp() { ShowLevelUpPanel(); }
    /// Adds `experience` to the run's experience (which may level up).
    void AddExperience(float experience);

    /// Appends a menu routine (from ShowUpgradePanel or ShowWeaponPanel) and, unless already waiting or
    /// running, registers with the pop-up queue.
    void AddPanelToQueue(engine::Routine routine);
    /// A new upgrade-menu routine: when it runs, shows the menu unless it has nothing to offer or the
    /// run is over; after the pick, the in-run level rises by one.
    engine::Routine ShowUpgradePanel();
    /// A new weapon-menu routine: the same, without the level rise. When its turn comes and no new
    /// weapon is left to offer, it shows the upgrade menu instead.
    engine::Routine ShowWeaponPanel();

    // IPopUpPanel.
    int Priority() const override { return 1; }
    void PanelOpen() override;
    engine::Event<>& PanelCloseEvent() override { return _panelCloseEvent; }

    bool IsActive() const { return _isActive; }
    /// Weapon menus shown in this scene (the run's report counts them).
    int WeaponMenusShown() const { return _weaponMenusShown; }
    bool IsGameOver() const { return _isGameOver; }
    size_t QueuedCount() const { return _menuQueue.size(); }
    /// True while the queue runner works.
    bool IsRunningQueue() const { return static_cast<bool>(_queueRunner); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnGameXpChanged(float value);
    void OnGameComplete(int code);
    void OnEnemyKilled(Enemy& enemy);
    void RaiseLevel();
    engine::Routine RunQueue();
    engine::Routine ShowMenu(engine::Ref<SkillMenu> menu, bool raiseLevel);
    engine::Routine ShowWeaponOrUpgradeMenu();

    std::deque<engine::Routine> _menuQueue;
    engine::RoutineHandle _queueRunner;
    bool _isGameOver = false;
    bool _isActive = false;
    int _weaponMenusShown = 0;
    engine::Event<> _panelCloseEvent;
    engine::Action<float> _onXp;
    engine::Action<int> _onFinished;
    engine::Action<Enemy&> _onKilled;
    bool _registeredFinish = false;
    bool _started = false;

    inline static engine::Ref<InGameXpManager> _instance;
};
