#pragma once
// Builds the touch-control panel under the run's canvas: the aim markers' layer, the reticle, the
// magazine count and both reload indicators. Shown at once where the gun is aimed by hand.
#include "engine/core/Core.h"

struct HelicopterAssets;
class TouchControlPanel;

TouchControlPanel& BuildTouchControlPanel(engine::Scene& scene, engine::GameObject& canvas,
                                          HelicopterAssets& assets, bool handAimed);
