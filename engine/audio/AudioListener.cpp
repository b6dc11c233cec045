#include "engine/audio/AudioListener.h"

#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace {
// Enabled listeners, latest last; weak so a destroyed listener simply drops out.
std::vector<Ref<AudioListener>>& Enabled() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}
}  // namespace

AudioListener* AudioListener::Current() {
    auto& list = Enabled();
    while (!list.empty() && !list.back()) list.pop_back();
    return list.empty() ? nullptr : list.back().Get();
}

void AudioListener::OnEnable() {
    Enabled().push_back(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
    auto& list = Enabled();
    std::erase_if(list, [this](const Ref<AudioListener>& r) { return r.Get() == this || !r; });
}

}  // namespace engine
