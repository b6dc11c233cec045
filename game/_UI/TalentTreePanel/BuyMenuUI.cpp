/*
 * Runs the purchase pop-up of one talent node from opening to closing. LoadUpgrade lifts the node
 * onto the top layer and fills in the values and the price, and LateUpdate keeps the menu above
 * the node as it moves. BuyItem checks the currency, pays, upgrades the node and starts the close.
 * Close is a coroutine that lets the hide clip play out before it puts the node back and clears
 * the state.
 */
#include "game/_UI/TalentTreePanel/BuyMenuUI.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Meta/Talents/TalentTreeUpgradeData.h"
#include "game/Qorv/QResource/QResource.h"
#include "game/_UI/TalentTreePanel/TalentTreeUpgradeUI.h"
#include "game/_UI/Transitions/ToastPanel.h"

void BuyMenuUI::SetNodeLayer(const char* layer, int order, bool lifted) {
    TalentTreeUpgradeUI* node = _upgradeUI.Get();
    engine::ui::Canvas* layerCanvas = node ? node->canvas.Get() : nullptr;
    if (!layerCanvas) return;
    layerCanvas->SetSortingLayerName(layer);
    layerCanvas->sortingOrder = order;
    // At rest the node draws with its page (inside the scroll view's clip); lifted, on its own layer.
    layerCanvas->overrideSorting = lifted;
}

void BuyMenuUI::LoadUpgrade(TalentTreeUpgradeUI& upgradeUI) {
    if (_closing) {
        // A new node while the last one is still closing: finish that close now.
        StopCoroutine(_closing);
        _closing = {};
        // This has to run while _upgradeUI still refers to the old node; after the assignment
        // below, that node would be left on the lifted layer.
        SetNodeLayer(kRestLayer, kRestOrder, false);
    }
    _upgradeUI = upgradeUI;
    SetNodeLayer(kLiftedLayer, kLiftedOrder, true);
    if (engine::GameObject* c = content.Get()) c->SetActive(true);
    _isActive = true;
    if (engine::Animation* a = anim.Get()) {
        a->Rewind(kShowClip);
        a->Play(kShowClip);
    }
    _upgradeData = upgradeUI.Data();
    if (!_upgradeData) return;
    if (engine::ui::Text* t = txtHeader.Get()) t->text = _upgradeData->upgradeName;
    if (engine::ui::Text* t = txtUpgradeCost.Get())
        t->text = engine::Format("{0}", _upgradeData->UpgradeCost());
    const int level = _upgradeData->Level();
    if (engine::ui::Text* t = txtNewValue.Get())
        t->text = engine::Format("{0}", _upgradeData->GetValue(level + 1));
    if (engine::ui::Text* t = txtOldValue.Get())
        t->text = engine::Format("{0}", _upgradeData->GetValue(level));
    // Places the menu at once, so that it does not appear for a frame where the previous node was.
    LateUpdate();
}

void BuyMenuUI::LateUpdate() {
    TalentTreeUpgradeUI* node = _upgradeUI.Get();
    engine::GameObject* menu = buyMenu.Get();
    if (!node || !menu) return;
    auto* nodeRect = node->GetComponent<engine::ui::RectTransform>();
    auto* menuRect = menu->GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* parent = menuRect ? menuRect->parentRect() : nullptr;
    if (!nodeRect || !parent) return;
    // The menu is anchored at its parent's pivot, so the parent's rect space is its anchored space.
    const auto local = parent->ScreenToLocal(nodeRect->ScreenRect().center());
    // When the point cannot be converted, the menu stays where it was.
    if (!local) return;
    // With both anchors on the parent's pivot, anchoredPosition and `local` share one origin: a
    // node centre at (20, -300) gives the menu (20, -150).
    menuRect->anchorMin = menuRect->anchorMax = parent->pivot;
    menuRect->anchoredPosition = *local + engine::Vec2(0.0f, kAboveNode);
}

void BuyMenuUI::BuyItem() {
    TalentTreeUpgradeUI* node = _upgradeUI.Get();
    // A second tap while the pop-up closes must not buy again on the node just bought.
    if (!node || !_upgradeData || !resource || !_isActive || _closing) return;
    const int cost = _upgradeData->UpgradeCost();
    if (resource->Value() < static_cast<float>(cost)) {
        if (ToastPanel* toast = ToastPanel::Instance())
            toast->ShowNormalToasts(engine::Format(notEnoughFormat, resource->resourceName));
        return;
    }
    // The event goes out after the payment and before node->Upgrade(), so its listeners already
    // see the reduced amount.
    resource->SetValue(resource->Value() - static_cast<float>(cost));
    UpgradeCompleteEvent.Invoke();
    node->Upgrade();
    UnloadUpgrade();
}

void BuyMenuUI::UnloadUpgrade() {
    // Calls while the menu is closed or already closing are ignored, so a second tap does not
    // start another close.
    if (!_isActive || _closing) return;
    _closing = StartCoroutine(Close());
}

engine::Routine BuyMenuUI::Close() {
    float length = 0.0f;
    if (engine::Animation* a = anim.Get()) {
        a->Play(kHideClip);
        length = a->ClipLength(kHideClip);
    }
    if (length > 0.0f) co_await engine::WaitForSeconds(length);
    // The layer is restored before _upgradeUI is reset, because SetNodeLayer finds the canvas
    // through it.
    SetNodeLayer(kRestLayer, kRestOrder, false);
    _upgradeUI.Reset();
    _upgradeData = nullptr;
    _isActive = false;
    if (engine::GameObject* c = content.Get()) c->SetActive(false);
    _closing = {};
}
