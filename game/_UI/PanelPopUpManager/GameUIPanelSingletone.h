#pragma once
// A panel that exists once per scene and is reached through its class: `PausePanel::ShowPanel()`.
// Instance() is the live panel of class T, or nullptr when there is none (never woke, or destroyed).
#include "game/_UI/PanelPopUpManager/GameUIPanel.h"

namespace Fernwick {

template <class T>
class GameUIPanelSingletone : public GameUIPanel {
  public:
    static T* Instance() { return _instance.Get(); }

    static void ShowPanel() {
        if (T* panel = Instance()) panel->Show();
    }
    static void HidePanel() {
        if (T* panel = Instance()) panel->Hide();
    }
    static void RegisterOpenedListener(const engine::Action<>& action) {
        if (T* panel = Instance()) panel->OpenedEvent.Add(action);
    }
    static void UnregisterOpenedListener(const engine::Action<>& action) {
        if (T* panel = Instance()) panel->OpenedEvent.Remove(action);
    }
    static void RegisterClosedListener(const engine::Action<>& action) {
        if (T* panel = Instance()) panel->ClosedEvent.Add(action);
    }
    static void UnregisterClosedListener(const engine::Action<>& action) {
        if (T* panel = Instance()) panel->ClosedEvent.Remove(action);
    }

  protected:
    // Subclasses that override Awake or OnDestroy call these too, or Instance() goes wrong.
    void Awake() override { _instance = static_cast<T*>(this); }
    void OnDestroy() override {
        GameUIPanel::OnDestroy();
        if (_instance.Get() == this) _instance.Reset();
    }

  private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Fernwick
