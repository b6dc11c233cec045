#pragma once
// The wave display: "Round 2/4" (or "Final Round"), a bar that fills across the whole chapter (each
// wave adds one share) with a marker at the end of every wave, the percentage, the path-blocked
// indicator and the hold-to-start prompt the wave loop shows and hides.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class PathData;
class WaveManager;

class WaveManagerUI : public engine::Component {
  public:
    /// Clips of the path-blocked indicator's animation player.
    static constexpr const char* kPathBlockShow = "PathBlockShow";
    static constexpr const char* kPathBlockIdle = "PathBlockIdle";
    static constexpr const char* kPathBlockHide = "PathBlockHide";

    /// The cached display, else the first in the scene (inactive included); nullptr when none.
    static WaveManagerUI* Instance();

    engine::Ref<engine::ui::Text> txtRound;
    engine::Ref<engine::ui::Text> txtProgress;
    engine::Ref<engine::ui::Slider> waveProgressBar;
    /// The bar's rect; markers are placed as its children.
    engine::Ref<engine::ui::RectTransform> progressBarRect;
    engine::Ref<engine::ui::CanvasGroup> pathBlockedGroup;
    engine::Ref<engine::Animation> pathBlockedAnim;
    engine::Ref<engine::GameObject> holdToStart;
    /// Marker at the end of every wave but the last, and the final one.
    engine::Prefab bunkerPosition;
    engine::Prefab endBunkerPosition;
    /// The wave loop listened to; when unset, WaveManager::Instance() when this display wakes.
    engine::Ref<WaveManager> waveManager;

    /// {0} wave number from 1, {1} wave count.
    std::string roundFormat = "Round {0}/{1}";
    std::string finalRound = "Final Round";
    /// {0}: the bar's value in percent.
    std::string progressFormat = "{0:0}%";

    /// Shows or hides the hold-to-start prompt.
    void HoldToStart(bool getActive);
    /// Kept until the wave unloads, then destroyed with it.
    void AddActionIndicator(engine::GameObject& indicator);

    float PathStepSize() const { return _pathStepSize; }
    /// The markers placed at the first run, in wave order.
    const std::vector<engine::Ref<engine::GameObject>>& markers() const { return _markers; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnWaveChanged(int current, int count);
    void OnLoadWave();
    void OnUnLoadWave();
    void OnObstacleChanged(int count);
    void PlaceMarkers(int waveCount);

    inline static engine::Ref<WaveManagerUI> _instance;
    std::vector<engine::Ref<engine::GameObject>> _actionIndicators;
    std::vector<engine::Ref<engine::GameObject>> _markers;
    engine::Ref<PathData> _pathData;
    float _pathStepSize = 0.0f;
    // The bar value the progress label was last written for.
    std::optional<float> _progressShown;
};
