#pragma once
// Scene wiring for the three sound players.
#include "engine/core/Core.h"
#include "game/Fernwick/Audio/AudioAssets.h"

namespace Fernwick {
/// Adds one object "Audio" carrying the scene's QAduioPlayerManager (background music from `assets`), the
/// shared AudioPlayer and the pooled AudioManager. `assets` must outlive the scene. Returns the object.
engine::GameObject& BuildAudioManagers(engine::Scene& scene, const AudioAssets& assets);
}  // namespace Fernwick
