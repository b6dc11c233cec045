#pragma once
// Scene builders for the panel framework's services, for the scene builders to place. Each returns the
// component it made; it lives as long as the scene (hold it through a Ref).
#include "engine/core/Core.h"
#include "game/_UI/PanelPopUpManager/PanelSettings.h"

class PopUpPanelMananger;
class ScreenPanelManager;

namespace panel_build {

/// Sorting of the shared overlays: the cover sits under lifted objects ("Tutorial") and over the rest.
inline constexpr const char* kCoverLayer = "AlwaysOnTop";
inline constexpr int kCoverOrder = 0;
inline constexpr int kToastOrder = 5;
inline constexpr int kLoadingOrder = 10;
inline constexpr const char* kPanelsLayer = "Panels";

/// A full-screen child of `parent` with its own drawing layer (and a group for fading it).
engine::GameObject& Overlay(engine::Scene& scene, engine::GameObject& parent, std::string name,
                            const char* sortingLayer, int sortingOrder);

}  // namespace panel_build

/// An object "PopUpPanelMananger" with the queue, its start delay from `settings`.
PopUpPanelMananger& BuildPopUpPanelMananger(engine::Scene& scene, const PanelSettings& settings);

/// The screen service under `parentCanvas`: the cover, the touch blocker and the top toast.
ScreenPanelManager& BuildScreenPanelManager(engine::Scene& scene, engine::GameObject& parentCanvas,
                                            const PanelSettings& settings);
