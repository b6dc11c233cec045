#pragma once
// Doubles shared by the panel tests: a panel that records its hooks and callbacks, and a scene with a
// root canvas to build panels under.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelsManager.h"

#include "tests/support/EngineFixture.h"

namespace panels_test {

/// Records "OnShow", "Opened", "OnHide", "Closed" (with whether the content was still visible).
class RecorderPanel : public Fernwick::GameUIPanelSingletone<RecorderPanel> {
  public:
    std::vector<std::string>* log = nullptr;

    void Connect(std::vector<std::string>& into) {
        log = &into;
        OpenedEvent.Add([this] { Note("Opened"); });
        ClosedEvent.Add([this] { Note(content && content->activeSelf() ? "Closed(content up)" : "Closed"); });
    }

  protected:
    void OnShow() override { Note("OnShow"); }
    void OnHide() override { Note("OnHide"); }

  private:
    void Note(const std::string& what) {
        if (log) log->push_back(what);
    }
};

/// Puts the process-wide open-panel count back to a fresh start around every test.
class PanelsFixture : public ::testing::Test {
  protected:
    PanelsFixture() { Reset(); }
    ~PanelsFixture() override { Reset(); }
    static void Reset() {
        Fernwick::GameUIPanelsManager::activePanels = 0;
        Fernwick::GameUIPanelsManager::OnAnyPanelShow.Clear();
        Fernwick::GameUIPanelsManager::OnAllPanelsHide.Clear();
    }

    /// An object with a root canvas, to build panels under.
    engine::GameObject& RootCanvas() {
        auto& root = engine::ui::CreateUiObject(fx.scene(), "Canvas");
        root.AddComponent<engine::ui::Canvas>();
        return root;
    }

    /// A panel with a content child, hidden.
    RecorderPanel& MakePanel(const std::string& name) {
        auto& object = fx.scene().CreateObject(name);
        auto& content = fx.scene().CreateObject(name + "Content", &object.transform());
        content.SetActive(false);
        auto& panel = object.AddComponent<RecorderPanel>();
        panel.content = content;
        return panel;
    }

    testing_support::EngineFixture fx;
};

}  // namespace panels_test
