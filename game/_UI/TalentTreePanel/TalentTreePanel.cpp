/*
 * Builds the talent chain at start-up and moves it forward one node per purchase. Start turns the
 * two talent lists into a row of node objects whose position in _loadedUpgrades is their chain
 * index, then hangs the weapon locks on them. A click on a node goes to the buy menu, and the
 * menu's completion event comes back to OnUpgradeComplete, which saves the new level and opens the
 * next node. The saved level is the one source of truth for what is bought, so it is read again on
 * each use and not cached here.
 */
#include "game/_UI/TalentTreePanel/TalentTreePanel.h"

#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/RunFlow/QAnalytics.h"
#include "game/_UI/MiniBar/QMiniBar.h"
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"
#include "game/_UI/TalentTreePanel/TalentDataUI.h"
#include "game/_UI/TalentTreePanel/TalentTreeSkillLockUI.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"

int TalentTreePanel::TalentTreeLevel() {
    return engine::Prefs::Store().GetInt(kTalentTreeLevelKey, 0);
}

std::string TalentTreePanel::NodeName(int index) {
    return "TalentNode_" + std::to_string(index);
}

TalentTreeUpgradeUI* TalentTreePanel::NodeAt(int index) const {
    // Once the whole chain is bought, the level equals the number of nodes, so callers must expect
    // nullptr from an index that is one past the end.
    if (index < 0 || index >= static_cast<int>(_loadedUpgrades.size())) return nullptr;
    return _loadedUpgrades[static_cast<size_t>(index)].Get();
}

TalentTreeUpgradeUI* TalentTreePanel::GetCurrentUpgrade() const {
    return NodeAt(TalentTreeLevel());
}

void TalentTreePanel::Start() {
    if (BuyMenuUI* menu = buyMenuUI.Get())
        menu->UpgradeCompleteEvent.Add(this, &TalentTreePanel::OnUpgradeComplete);
    if (QMiniBar* bar = QMiniBar::Instance()) {
        bar->buttonChangedEvent.Add(this, &TalentTreePanel::OnButtonChanged);
        _subscribed = true;
        // An assigned button wins; the search by name runs only when none was set.
        if (!miniBarButton.Get() && !miniBarButtonName.empty()) {
            for (const auto& ref : bar->miniBarButtons) {
                if (QMiniBarButton* b = ref.Get(); b && b->gameObject().name() == miniBarButtonName)
                    miniBarButton = *b;
            }
        }
    }

    engine::GameObject* header = talentDataUIParnet.Get();
    for (TalentTreeUpgradeData* talent : allUpgrades) {
        if (!talent || !talentDataUI) continue;
        engine::GameObject& line =
            engine::Instantiate(talentDataUI, header ? &header->transform() : &transform());
        if (auto* ui = line.GetComponent<TalentDataUI>()) ui->LoadTalentData(*talent);
    }

    engine::GameObject* parent = upgradeParent.Get();
    const int level = TalentTreeLevel();
    int index = 0;
    auto addNode = [&](TalentTreeUpgradeData* talent) {
        // Counts how often each talent has appeared, keyed by upgradeName and carried on from the
        // first list into the loop repeats. A chain A, B, A gives local levels 1, 1, 2. The talent
        // is dereferenced without a check, so neither chain list may hold a null entry.
        auto [entry, added] = _updateLocalLevel.try_emplace(talent->upgradeName, 1);
        const int localLevel = entry->second;
        ++entry->second;
        engine::GameObject& object =
            engine::Instantiate(selectedUpgrade, parent ? &parent->transform() : &transform());
        object.SetName(NodeName(index));
        auto* node = object.GetComponent<TalentTreeUpgradeUI>();
        if (node) {
            node->ClickedEvent.Add(this, &TalentTreePanel::OnClicked);
            node->LoadUpgradeData(*talent, localLevel, index);
            // With a saved level of 3, nodes 0 to 2 are shown as bought, node 3 is buyable and the
            // later ones are locked.
            node->CanUpgrade(index == level, index < level);
        }
        // An empty reference is stored even when the prefab lacks the component, because NodeAt
        // relies on position and chain index staying equal.
        _loadedUpgrades.push_back(node ? engine::Ref<TalentTreeUpgradeUI>(*node)
                                       : engine::Ref<TalentTreeUpgradeUI>());
        ++index;
    };
    if (selectedUpgrade) {
        for (TalentTreeUpgradeData* talent : updateTalents) addNode(talent);
        for (int repeat = 0; repeat < MetaScreensSetup::kLoopRepeats; ++repeat) {
            for (TalentTreeUpgradeData* talent : updateTalentsLoop) addNode(talent);
        }
    }

    // Runs after the chain is built, since NodeAt must find the target node and the lock reads its
    // completed state. Entries that point outside the chain are skipped.
    for (const SkillUnlockData& unlock : skillUnlockData) {
        TalentTreeUpgradeUI* node = NodeAt(unlock.targetLevel);
        if (!unlock.skill || !node || !skillLockUI) continue;
        engine::GameObject& marker =
            engine::Instantiate(skillLockUI, parent ? &parent->transform() : &transform());
        if (auto* lock = marker.GetComponent<TalentTreeSkillLockUI>()) lock->Load(*unlock.skill, *node);
    }
}

void TalentTreePanel::OnDestroy() {
    if (BuyMenuUI* menu = buyMenuUI.Get())
        menu->UpgradeCompleteEvent.Remove(this, &TalentTreePanel::OnUpgradeComplete);
    // The bar is looked up only if Start managed to subscribe to it.
    if (QMiniBar* bar = _subscribed ? QMiniBar::Instance() : nullptr)
        bar->buttonChangedEvent.Remove(this, &TalentTreePanel::OnButtonChanged);
    GameUIPanelSingletone<TalentTreePanel>::OnDestroy();
}

void TalentTreePanel::OnClicked(TalentTreeUpgradeUI& node) {
    if (BuyMenuUI* menu = buyMenuUI.Get()) menu->LoadUpgrade(node);
}

void TalentTreePanel::OnUpgradeComplete() {
    // The level is read before it is raised, so it still names the node just bought. From level 4,
    // node 4 is marked bought, 5 is saved and reported, and node 5 becomes buyable; past the end
    // of the chain there is no node to open.
    const int level = TalentTreeLevel();
    if (TalentTreeUpgradeUI* bought = NodeAt(level)) bought->CanUpgrade(false, true);
    engine::Prefs::Store().SetInt(kTalentTreeLevelKey, level + 1);
    const std::string event = engine::Format(kDesignEventFormat, level + 1);
    if (QAnalytics* analytics = QAnalytics::Instance()) analytics->DesignEvent(event);
    if (TalentTreeUpgradeUI* next = NodeAt(level + 1)) next->CanUpgrade(true, false);
}

void TalentTreePanel::OnButtonChanged(QMiniBarButton& button) {
    _isMenuActive = miniBarButton.Get() == &button;
    if (!_isMenuActive) return;
    // At level 3 the content moves to 3 × -200 = -600.
    if (engine::ui::RectTransform* rect = contentRect.Get())
        rect->anchoredPosition.y = static_cast<float>(TalentTreeLevel()) * kNodeScroll;
}
