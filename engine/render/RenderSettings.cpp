/*
 * Looks up the lighting settings of the current scene; the assert vanishes under NDEBUG, so
 * callers must ensure a scene.
 */
#include "engine/render/RenderSettings.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    assert(Engine::HasCurrent() && Engine::Current().HasScene() &&
           "RenderSettings::Current() needs a loaded scene: load one before touching render settings");
    return Engine::Current().scene().Service<RenderSettings>();
}

}  // namespace engine
