/*
 * Mirrors the kill statistic into a label: Start chooses the collector, subscribes and pulls the
 * current value once, then each change event rewrites the text until OnDestroy unsubscribes.
 */
#include "game/_UI/Gameplay/KillCounterUI.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/Qorv/QDataCollector/QDataManager.h"

void KillCounterUI::Start() {
    if (!dataCollector) {
        if (QDataManager* manager = QDataManager::Instance()) dataCollector = manager->killCounter;
    }
    if (!dataCollector) {
        engine::Log::Warn("KillCounterUI on '{}': no kill counter (set dataCollector or add a QDataManager)",
                          gameObject().name());
        // Leaving before the subscription keeps _registered null, so OnDestroy has nothing to
        // remove and the label keeps its built text.
        return;
    }
    dataCollector->LocalValueChangedEvent.Add(this, &KillCounterUI::OnValueChanged);
    _registered = dataCollector;
    OnValueChanged(dataCollector->LocalValue());
}

void KillCounterUI::OnDestroy() {
    // The statistic outlives the scene: a listener left behind would call into a destroyed label.
    if (_registered) _registered->LocalValueChangedEvent.Remove(this, &KillCounterUI::OnValueChanged);
    _registered = nullptr;
}

void KillCounterUI::OnValueChanged(float value) {
    if (engine::ui::Text* text = txtValue.Get()) text->text = engine::Format(valueFormat, value);
}
