/*
 * PlayEffect makes sure the overlay material exists, then leaves the recolouring to the Flash
 * coroutine. The material stays on the renderer between flashes and comes off only in OnDestroy.
 */
#include "game/Tools/MeshFresnel.h"

#include <algorithm>

void MeshFresnel::PlayEffect() {
    auto* renderer = meshRenderer.Get();
    if (!renderer) {
        engine::Log::Error("No Mesh Sets");
        return;
    }
    if (!_fresnelMaterial) {
        _fresnelMaterial =
            fresnelEffect ? fresnelEffect->Clone()
                          : std::make_shared<engine::Material>("Fresnel", engine::Material::Shading::Rim);
        renderer->AddMaterial(_fresnelMaterial);
    }
    // Stopping the running flash first keeps two coroutines from writing the same colour.
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(Flash());
}

engine::Routine MeshFresnel::Flash() {
    _flashing = true;
    float elapsed = 0.0f;
    while (elapsed < effectDuration) {
        co_await engine::WaitForEndOfFrame();
        // The clamp makes the last step land on fraction 1, so the end colour is written at any
        // frame rate: 0.29 + 0.02 becomes 0.3.
        elapsed = std::min(elapsed + engine::Time::deltaTime(), effectDuration);
        const float fraction = effectDuration > 0.0f ? elapsed / effectDuration : 1.0f;
        _fresnelMaterial->SetColor(fresnelColor.Evaluate(durationCurve.Evaluate(fraction)));
    }
    _flashing = false;
    _routine = {};
}

void MeshFresnel::OnDestroy() {
    if (auto* renderer = meshRenderer.Get(); renderer && _fresnelMaterial)
        renderer->RemoveMaterial(_fresnelMaterial);
}
