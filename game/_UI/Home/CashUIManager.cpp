/*
 * Writes the current Cash value into a label at start, then lets a registered listener rewrite it
 * on each change until the component is destroyed.
 */
#include "game/_UI/Home/CashUIManager.h"

#include "engine/core/TextFormat.h"
#include "game/Fernwick/GameResources/Cash.h"

void CashUIManager::Start() {
    Show(Fernwick::Cash::Value());
    _listener = engine::Action<int>::Bind(this, &CashUIManager::Show);
    Fernwick::Cash::Register(_listener);
    _registered = true;
}

void CashUIManager::OnDestroy() {
    // The flag covers a component destroyed before Start registered anything.
    if (_registered && Fernwick::Cash::ResourceObject()) Fernwick::Cash::UnRegister(_listener);
    _registered = false;
}

void CashUIManager::Show(int value) {
    if (auto* label = amountTxt.Get()) label->text = engine::Format(format, value);
}
