#pragma once
// The chain of first-run tutorials on the home scene: the TutorialBase children of this object, played
// one after another in hierarchy order once no pop-up is showing. Done tutorials are skipped at once,
// so a tutorial waiting for its moment (the talent tree before the first defeat) holds the chain there
// for the whole visit.
#include <vector>

#include "engine/core/Core.h"

class PopUpPanelMananger;
class TutorialBase;

class TutorialManager : public engine::Component {
  public:
    /// Waited for before the chain starts (optional).
    engine::Ref<PopUpPanelMananger> panelManager;
    /// Filled when the chain starts.
    std::vector<engine::Ref<TutorialBase>> tutorials;
    /// Not consulted: every tutorial decides by its own flag.
    bool showTutorial = true;

    /// The live manager (cached; searched for in the scene, inactive objects included), or nullptr.
    static TutorialManager* Instance();

    /// Plays tutorials[index], then the ones after it; past the end nothing happens.
    void StartTutorial(int tutorialIndex);
    /// The tutorial playing now, or nullptr.
    TutorialBase* Current() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine StartChain();

    static inline engine::Ref<TutorialManager> _instance;
};
