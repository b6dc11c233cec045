/*
 * Creates the roster's cards and connects them to the detail panel and the entry dot. Start hides
 * the roster, subscribes to every kind, then makes and loads the cards; a card's click goes to the
 * detail panel, and a level change on any kind recomputes the dot. OnDestroy takes back the level
 * subscriptions.
 */
#include "game/_UI/MilitaryPanel/HostageDataUIManager.h"

#include "game/Hostages/HostageData.h"
#include "game/Hostages/HostageDataHolder.h"
#include "game/_UI/MilitaryPanel/HostageDataUI.h"
#include "game/_UI/MilitaryPanel/HostageUpgradePanel.h"

void HostageDataUIManager::Start() {
    // The roster is hidden before the cards are made, and they get their kinds before OpenPanel
    // shows them. HostageDataUI::OnEnable needs the kind to be set already.
    if (engine::GameObject* roster = content.Get()) roster->SetActive(false);
    if (!hostageDataHolder) return;
    // Entries are dereferenced unchecked, so the holder's list must contain no null.
    for (HostageData* kind : hostageDataHolder->hostageDatas)
        kind->LevelChangedEvent.Add(this, &HostageDataUIManager::OnLevelChanged);
    _listening = true;
    engine::GameObject* parent = hostageParent.Get();
    for (HostageData* kind : hostageDataHolder->hostageDatas) {
        engine::GameObject& copy =
            engine::Instantiate(hostageDataUI, parent ? &parent->transform() : nullptr);
        auto* card = copy.GetComponent<HostageDataUI>();
        if (!card) continue;
        card->LoadHostage(*kind);
        card->ClickedEvent.Add(this, &HostageDataUIManager::OnClicked);
        _cards.emplace_back(*card);
    }
    UpdateIndicator();
}

void HostageDataUIManager::OnDestroy() {
    // _listening is set once Start has subscribed, so nothing is removed if Start returned early.
    if (!_listening || !hostageDataHolder) return;
    for (HostageData* kind : hostageDataHolder->hostageDatas)
        kind->LevelChangedEvent.Remove(this, &HostageDataUIManager::OnLevelChanged);
    _listening = false;
}

// Locked kinds count too: rescues gathered before the unlock are already waiting to be spent.
void HostageDataUIManager::UpdateIndicator() {
    bool any = false;
    if (hostageDataHolder) {
        for (const HostageData* kind : hostageDataHolder->hostageDatas) any = any || kind->CanUpgrade();
    }
    if (engine::GameObject* dot = indicator.Get()) dot->SetActive(any);
}

void HostageDataUIManager::OpenPanel() {
    if (engine::GameObject* roster = content.Get()) roster->SetActive(true);
}

void HostageDataUIManager::ClosePanel() {
    if (engine::GameObject* roster = content.Get()) roster->SetActive(false);
}

void HostageDataUIManager::OnClicked(HostageData& hostageData) {
    if (HostageUpgradePanel* panel = hostageUpgradePanel.Get()) panel->LoadHostage(hostageData);
}
