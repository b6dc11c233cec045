/*
 * Runs the pop-up queue. AddPanel inserts by priority and starts ShowPanels if it is not running;
 * that coroutine takes the front panel, opens it and waits until OnPanelClosed sets _isClosed,
 * then moves on until the queue is empty.
 */
#include "game/_UI/PanelPopUpManager/PopUpPanelMananger.h"

#include <algorithm>

PopUpPanelMananger* PopUpPanelMananger::Instance() {
    if (!_instance) _instance = engine::FindFirstObjectByType<PopUpPanelMananger>(true);
    return _instance.Get();
}

void PopUpPanelMananger::AddPanel(IPopUpPanel& panel) {
    for (const Waiting& w : _panels) {
        if (w.panel == &panel && w.Alive()) return;
    }
    Waiting entry;
    entry.panel = &panel;
    if (auto* component = dynamic_cast<engine::Component*>(&panel)) {
        entry.owner = component;
        entry.ownedByComponent = true;
    }
    _panels.push_back(entry);
    // Dead entries must go before the sort, whose comparison calls Priority() through the raw
    // pointer. The stable sort keeps panels of equal priority in arrival order.
    std::erase_if(_panels, [](const Waiting& w) { return !w.Alive(); });
    std::stable_sort(_panels.begin(), _panels.end(), [](const Waiting& a, const Waiting& b) {
        return a.panel->Priority() > b.panel->Priority();
    });
    if (!IsRunning(_showRoutine)) _showRoutine = StartCoroutine(ShowPanels());
}

engine::Routine PopUpPanelMananger::ShowPanels() {
    _isActive = true;
    co_await engine::WaitForSeconds(startDelay);
    const auto closedHandler = engine::Action<>::Bind(this, &PopUpPanelMananger::OnPanelClosed);
    while (!_panels.empty()) {
        Waiting current = _panels.front();
        // Leaves the queue before opening, so the same panel can be queued again while it is
        // shown.
        _panels.erase(_panels.begin());
        if (!current.Alive()) continue;

        // Subscribed before PanelOpen, so a panel that closes while opening is still noticed.
        current.panel->PanelCloseEvent().Add(closedHandler);
        current.panel->PanelOpen();
        // A destroyed panel can never report closing; without this the queue would stall for the scene.
        co_await engine::WaitUntil([this, &current] { return _isClosed || !current.Alive(); });
        if (!_isClosed) engine::Log::Warn("PopUpPanelMananger: a pop-up was destroyed before it closed");
        _isClosed = false;
        if (current.Alive()) current.panel->PanelCloseEvent().Remove(closedHandler);
    }
    _showRoutine = {};
    _isActive = false;
}

void PopUpPanelMananger::OnPanelClosed() {
    _isClosed = true;
}

void PopUpPanelMananger::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}
