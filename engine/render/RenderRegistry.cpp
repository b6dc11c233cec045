#include "engine/render/RenderRegistry.h"

#include "engine/core/Engine.h"

namespace engine {

RenderRegistry* RenderRegistry::Current() {
    if (!Engine::HasCurrent() || !Engine::Current().HasScene()) return nullptr;
    return &Engine::Current().scene().Service<RenderRegistry>();
}

}  // namespace engine
