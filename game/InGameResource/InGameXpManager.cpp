/*
 * Turns experience and granted level-ups into a queue of menu coroutines. A kill adds to the
 * experience resource, whose change event leads to OnGameXpChanged; a met threshold there resets
 * the value, raises the level and queues a menu. AddPanelToQueue announces the manager once per
 * batch, PanelOpen starts RunQueue, and the close event ends the batch. _isActive spans that whole
 * batch, while _isGameOver stops further experience and makes menus that have not begun end
 * unseen.
 */
#include "game/InGameResource/InGameXpManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/Damageable/Enemies/Enemy.h"
#include "game/Damageable/Enemies/EnemyData.h"
#include "game/Fernwick/Events/GameFinishedEvent.h"
#include "game/InGameResource/InGameXpResource.h"
#include "game/Qorv/Extensions/QorvListExtension.h"
#include "game/Skills/LevelDataHolder.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/PanelPopUpManager/PopUpPanelMananger.h"
#include "game/_UI/SkillSelectMenu/SkillMenu.h"

InGameXpManager* InGameXpManager::Instance() {
    if (!_instance) _instance = engine::FindFirstObjectByType<InGameXpManager>(true);
    return _instance.Get();
}

void InGameXpManager::Start() {
    _started = true;
    if (inGameXpResource) {
        _onXp = engine::Action<float>::Bind(this, &InGameXpManager::OnGameXpChanged);
        inGameXpResource->ValueChangeEvent.Add(_onXp);
    }
    if (Fernwick::GameFinishedEvent::EventObject()) {
        _onFinished = engine::Action<int>::Bind(this, &InGameXpManager::OnGameComplete);
        Fernwick::GameFinishedEvent::Register(_onFinished);
        // Registration depends on the event object existing at this moment, so OnDestroy needs
        // this flag as well as its own check that the object is still there.
        _registeredFinish = true;
    } else {
        engine::Log::Warn(
            "InGameXpManager: no GameFinishedEvent in the scene; the run's skills are not reset at its end");
    }
    _onKilled = engine::Action<Enemy&>::Bind(this, &InGameXpManager::OnEnemyKilled);
    Enemy::KilledEvent().Add(_onKilled);
}

void InGameXpManager::OnDestroy() {
    if (!_started) return;
    if (inGameXpResource) inGameXpResource->ValueChangeEvent.Remove(_onXp);
    if (_registeredFinish && Fernwick::GameFinishedEvent::EventObject())
        Fernwick::GameFinishedEvent::UnRegister(_onFinished);
    Enemy::KilledEvent().Remove(_onKilled);
    if (_instance.Get() == this) _instance.Reset();
}

void InGameXpManager::Update() {
    if (enableDebugShortcut && engine::Input::GetKeyDown(kFreeLevelUpKey)) ShowLevelUpPanel();
}

void InGameXpManager::OnEnemyKilled(Enemy& enemy) {
    if (enemy.enemyData) AddExperience(enemy.enemyData->experience);
}

void InGameXpManager::AddExperience(float experience) {
    // Zombies still dying after the end (a defeat leaves the crowd behind) earn nothing.
    if (_isGameOver || !inGameXpResource || experience <= 0.0f) return;
    // The write raises the change event, so OnGameXpChanged runs inside this call and the value
    // may be 0 again when it returns.
    inGameXpResource->SetValue(inGameXpResource->Value() + experience);
}

void InGameXpManager::OnGameXpChanged(float value) {
    if (!inGameXpLevelData) return;
    const float threshold = inGameXpLevelData->CurrentValue();
    if (threshold <= 0.0f) {
        // Resetting to 0 would meet the threshold again and level up without end.
        engine::Log::Error(
            "InGameXpManager: the experience needed for level {} is {}; author a value above 0",
            inGameXpLevelData->Level(), threshold);
        return;
    }
    if (value < threshold) return;
    // This write re-enters the method with 0, which returns early because only thresholds above 0
    // get this far. With a threshold of 10, a value of 14 becomes 0 and the other 4 are lost.
    inGameXpResource->SetValue(0.0f);  // the surplus is dropped
    RaiseLevel();
    const int level = inGameXpLevelData->Level();
    if (gunUnlockPoints.empty()) {
        engine::Log::Error(
            "InGameXpManager: gunUnlockPoints is empty; author at least one weapon-unlock level");
        AddPanelToQueue(ShowUpgradePanel());
        return;
    }
    // Upgrade menus and the extra grants raise the level too, so an experience level-up may land past
    // the next unlock level rather than on it: reaching it is enough. Each unlock level opens one menu.
    const bool unlocks = LevelUpIndex < static_cast<int>(gunUnlockPoints.size()) &&
                         level >= Qorv::QorvListExtension::CRead(gunUnlockPoints, LevelUpIndex);
    if (unlocks) {
        // With unlock levels 3 and 6 and a level already at 7, this level-up opens the weapon menu
        // for 3 only; the next one, at 8, opens it for 6.
        ++LevelUpIndex;
        AddPanelToQueue(ShowWeaponPanel());
    } else {
        AddPanelToQueue(ShowUpgradePanel());
    }
}

void InGameXpManager::RaiseLevel() {
    if (inGameXpLevelData) inGameXpLevelData->SetLevel(inGameXpLevelData->Level() + 1);
}

void InGameXpManager::OnGameComplete(int) {
    _isGameOver = true;
    if (skillDataHolder) skillDataHolder->ResetSkills();
    if (inGameXpLevelData) inGameXpLevelData->Reset();
    if (inGameXpResource) inGameXpResource->SetValue(0.0f);
}

void InGameXpManager::ShowLevelUpPanel() {
    AddPanelToQueue(ShowUpgradePanel());
}

void InGameXpManager::AddPanelToQueue(engine::Routine routine) {
    _menuQueue.push_back(std::move(routine));
    // During a batch the routine just joins the deque, where RunQueue's loop finds it; registering
    // again would present the manager twice.
    if (_isActive) return;
    _isActive = true;
    if (PopUpPanelMananger* popUps = PopUpPanelMananger::Instance()) {
        popUps->AddPanel(*this);
    } else {
        engine::Log::Warn(
            "InGameXpManager: no PopUpPanelMananger in the scene; the level-up menus open at once");
        PanelOpen();
    }
}

void InGameXpManager::PanelOpen() {
    if (IsRunning(_queueRunner)) return;
    _queueRunner = StartCoroutine(RunQueue());
}

engine::Routine InGameXpManager::RunQueue() {
    while (!_menuQueue.empty()) {
        // Taken out before it is awaited, so QueuedCount covers only the menus still waiting.
        engine::Routine next = std::move(_menuQueue.front());
        _menuQueue.pop_front();
        co_await std::move(next);
    }
    // Both are cleared before the event, so a listener that queues a menu in response starts a
    // fresh batch.
    _queueRunner = {};
    _isActive = false;
    _panelCloseEvent.Invoke();
}

engine::Routine InGameXpManager::ShowUpgradePanel() {
    return ShowMenu(upgradeSkillMenu, true);
}

engine::Routine InGameXpManager::ShowWeaponPanel() {
    return ShowWeaponOrUpgradeMenu();
}

engine::Routine InGameXpManager::ShowWeaponOrUpgradeMenu() {
    const SkillMenu* weapons = weaponSkillMenu.Get();
    // No new weapon is left to carry: the level-up still earns a pick.
    const bool newWeapon = weapons && weapons->HaveSkillToLearn();
    engine::Routine menu = newWeapon ? ShowMenu(weaponSkillMenu, false) : ShowMenu(upgradeSkillMenu, true);
    co_await std::move(menu);
}

engine::Routine InGameXpManager::ShowMenu(engine::Ref<SkillMenu> menu, bool raiseLevel) {
    SkillMenu* shown = menu.Get();
    if (!shown || _isGameOver || !shown->HaveSkillToLearn()) co_return;
    shown->ShowMenu();
    if (shown == weaponSkillMenu.Get()) ++_weaponMenusShown;
    // The lambda may hold `menu` by reference because the parameter lives in the coroutine frame
    // while it is suspended. A destroyed menu also ends the wait, so the code below goes through
    // the reference again instead of `shown`.
    co_await engine::WaitUntil([&menu] { return !menu || menu->IsComplete; });
    if (!menu) co_return;
    menu->HideMenu();
    // An experience level-up that leads here counts twice: 4 to 5 at the threshold, then 5 to 6
    // after the pick. After a weapon menu it stays at 5.
    if (raiseLevel) RaiseLevel();
}
