#pragma once
// Covers every scene change. Up when a scene starts, it closes after mianSceneDelay; LoadScene opens it
// again and switches scenes in the background once the opening animation has played.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"

class LoadingPanel : public Fernwick::GameUIPanelSingletone<LoadingPanel> {
  public:
    engine::Ref<engine::Animation> panelAnimation;
    /// Seconds (game time) the panel stays up after a scene starts.
    float mianSceneDelay = 0.5f;
    /// Typical load time; informative only.
    float avgDuration = 0.0f;

    /// Filled with the background load's progress while a load runs (optional).
    engine::Ref<engine::ui::Image> progressFill;

    /// Opens the panel and switches to `sceneName` behind it. Ignored while a load is running, from the
    /// opening animation until the new scene replaces this one.
    void LoadScene(const std::string& sceneName);
    bool IsLoading() const;
    /// The background load under way, or nullptr before the opening animation has ended.
    const std::shared_ptr<engine::AsyncOperation>& operation() const { return _operation; }

  protected:
    void OnShow() override {}
    void OnHide() override {}
    void Start() override;
    void Update() override;

  private:
    engine::Routine CloseAfterSceneStart();
    engine::Routine LoadingScene(std::string sceneName);
    float ClipLength(std::string_view clip);

    engine::RoutineHandle _loadingScene;
    engine::RoutineHandle _closing;
    std::shared_ptr<engine::AsyncOperation> _operation;
};
