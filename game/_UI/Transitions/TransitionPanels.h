#pragma once
// Scene builders for the loading, wave-changing and toast panels, and the floating-number template.
// Each panel is placed under `parentCanvas` (an object with a root Canvas) on its own drawing layer and
// lives as long as the scene.
#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"

class LoadingPanel;
class WaveChangingPanel;
class ToastPanel;
struct RunScreenTexts;

LoadingPanel& BuildLoadingPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                                const PanelSettings& settings);
/// The wave's label reads `texts` (nextRoundFormat, finalRound) when given, else the panel's defaults.
WaveChangingPanel& BuildWaveChangingPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                                          const PanelSettings& settings,
                                          const RunScreenTexts* texts = nullptr);
ToastPanel& BuildToastPanel(engine::Scene& scene, engine::GameObject& parentCanvas,
                            const PanelSettings& settings);

/// The floating number: a MiniToast on a root with a child "Value" (the world label, animated) and a
/// child "Critical" (hidden unless the hit was critical). The settings are copied into the template.
engine::Prefab MiniToastPrefab(const PanelSettings& settings);
