/*
 * Finds the current scene's registry and switches its drawables' lists on when a renderer first
 * draws. Until then those lists ignore Add, so StartDrawing must turn collecting on before it
 * walks the scene's objects; afterwards components enter and leave by themselves.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace engine {

RenderRegistry* RenderRegistry::Current() {
    if (!Engine::HasCurrent() || !Engine::Current().HasScene()) return nullptr;
    return &Engine::Current().scene().Service<RenderRegistry>();
}

void RenderRegistry::StartDrawing() {
    if (_drawing) return;
    _drawing = true;
    meshRenderers.StartCollecting();
    lodGroups.StartCollecting();
    particleSystems.StartCollecting();
    lineRenderers.StartCollecting();
    textMeshes.StartCollecting();
    // What was enabled before anything drew: from here on the components list themselves.
    auto list = [](auto& into, auto* component) {
        // A disabled component is passed over here and adds itself when it is enabled. One that
        // already holds a slot is ignored by Add, so nothing is listed twice.
        if (component->isActiveAndEnabled()) into.Add(*component, component->_slot);
    };
    for (const auto& object : scene().objects()) {
        if (object->IsDestroyRequested()) continue;
        for (MeshRenderer* c : object->GetComponents<MeshRenderer>()) list(meshRenderers, c);
        for (LodGroup* c : object->GetComponents<LodGroup>()) list(lodGroups, c);
        for (ParticleSystem* c : object->GetComponents<ParticleSystem>()) list(particleSystems, c);
        for (LineRenderer* c : object->GetComponents<LineRenderer>()) list(lineRenderers, c);
        for (TextMesh* c : object->GetComponents<TextMesh>()) list(textMeshes, c);
    }
}

}  // namespace engine
