#pragma once
// Every clip the game can name, by name. The built-in clips are synthesized the first time the registry
// is touched (or at Preload); games may register more. Clips live until the process ends.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
  public:
    /// The clip called `name`; nullptr (and a logged error naming it) when there is none.
    static AudioClipPtr Get(std::string_view name);
    /// As Get, without the error: for optional sounds.
    static AudioClipPtr Find(std::string_view name);
    static bool Has(std::string_view name);
    /// Adds or replaces a clip under its own name.
    static void Register(AudioClipPtr clip);
    /// Synthesizes the built-in clips now, so the first play does not pay for it.
    static void Preload();
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
