#pragma once
// Shows modal panels one after another, highest priority first. The start delay (game time) comes once
// per burst; panels added meanwhile join the queue at their priority.
#include <vector>

#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/IPopUpPanel.h"

class PopUpPanelMananger : public engine::Component {
  public:
    /// Seconds of game time between the first panel of a burst arriving and its opening.
    float startDelay = 0.0f;

    /// The scene's queue (searched for, inactive objects included, when none is cached), or nullptr.
    static PopUpPanelMananger* Instance();

    /// Queues `panel` unless it already waits. A panel that is a component is dropped from the queue
    /// if it is destroyed before its turn; any other kind must outlive its turn.
    void AddPanel(IPopUpPanel& panel);

    /// True while the queue is being shown (start delay included).
    bool IsActive() const { return _isActive; }
    size_t WaitingCount() const { return _panels.size(); }

  protected:
    void OnDestroy() override;

  private:
    struct Waiting {
        IPopUpPanel* panel = nullptr;
        // Set when the panel is a component: tells a destroyed panel from a live one.
        engine::Ref<engine::Component> owner;
        bool ownedByComponent = false;
        bool Alive() const { return !ownedByComponent || static_cast<bool>(owner); }
    };

    engine::Routine ShowPanels();
    void OnPanelClosed();

    std::vector<Waiting> _panels;
    engine::RoutineHandle _showRoutine;
    bool _isClosed = false;
    bool _isActive = false;

    static inline engine::Ref<PopUpPanelMananger> _instance;
};
