#pragma once
// Covers the swap from one wave to the next with a random picture and the coming wave's number ("Round 2",
// "Final Round"), so the pause between waves reads as a step forward. Up when the run scene starts; the
// wave loop hides it as the first wave loads and shows and hides it between waves.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/_UI/PanelPopUpManager/GameUIPanelSingletone.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"

struct WaveLoopHooks;

class WaveChangingPanel : public Fernwick::GameUIPanelSingletone<WaveChangingPanel> {
  public:
    engine::Ref<engine::Animation> anim;
    /// The full-screen picture.
    engine::Ref<engine::ui::Image> loadingScreen;
    /// Pictures to pick from; at least one.
    std::vector<PanelPicture> loadingScreens;
    /// The coming wave's label (optional) and its texts.
    engine::Ref<engine::ui::Text> txtRound;
    std::string roundFormat = "Round {0}";
    std::string finalRound = "Final Round";

    /// On the scene's panel, if any: a random picture, Show(), then the "ShowPanel" animation.
    static void ShowPanel();
    /// On the scene's panel, if any: the "HidePanel" animation, then Hide() once it has played.
    static void HidePanel();

    void ShowWithPicture();
    void HideAnimated();

  protected:
    void OnShow() override {}
    void OnHide() override {}
    void Start() override;

  private:
    engine::Routine HideAfter(float seconds);
    /// Labels the wave of index `round` (from 0), or clears the label without a wave loop.
    void ShowRound(int round);
    engine::RoutineHandle _hiding;
};

/// Points the wave loop's panel calls at the scene's WaveChangingPanel (looked up at each call).
void ConnectWaveChangingPanel(WaveLoopHooks& hooks);
