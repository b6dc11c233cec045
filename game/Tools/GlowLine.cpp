/*
 * Adds one glow material to the collected renderers while enabled and animates it from a
 * coroutine. Awake gathers the renderers and creates the material that OnEnable, OnDisable and
 * Sweep share. A sweep measures a viewport rectangle, slides the glow texture across over
 * Duration, then zeroes the rectangle again.
 */
#include "game/Tools/GlowLine.h"

#include <algorithm>

#include <SDL2/SDL_keycode.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void GlowLine::Awake() {
    if (IncludeChildren) {
        for (auto* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            renderers.emplace_back(*r);
    } else if (auto* r = GetComponent<engine::MeshRenderer>()) {
        renderers.emplace_back(*r);
    }
    // Cloned so that the sweep's parameters are written to this component's own material and not
    // to the shared template.
    Glowmat = glowMaterial ? glowMaterial->Clone()
                           : std::make_shared<engine::Material>("GlowLine", engine::Material::Shading::Glow);
    Glowmat->SetVector(kScreenBound, engine::Vec4(0.0f));
}

void GlowLine::OnEnable() {
    for (auto& r : renderers)
        if (auto* renderer = r.Get()) renderer->AddMaterial(Glowmat);
}

void GlowLine::OnDisable() {
    for (auto& r : renderers)
        if (auto* renderer = r.Get()) renderer->RemoveMaterial(Glowmat);
}

void GlowLine::Update() {
    if (engine::Input::GetKeyDown(SDLK_SPACE)) Glow();
}

void GlowLine::Glow() {
    // Two running sweeps would both write to Glowmat, so the earlier one is stopped first.
    if (_sweep) StopCoroutine(_sweep);
    _sweep = StartCoroutine(Sweep());
}

engine::Routine GlowLine::Sweep() {
    // The rectangle is taken once: the band sweeps where the model stood when it started.
    engine::Vec4 bound(0.0f);
    // Only the first renderer's bounds set the rectangle; without it or a main camera the
    // rectangle stays zero.
    auto* first = renderers.empty() ? nullptr : renderers.front().Get();
    if (auto* camera = engine::Camera::main(); camera && first) {
        const engine::Bounds b = first->bounds();
        // Starts inverted, so the first corner replaces both limits.
        engine::Vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                      (i & 4) ? b.max.z : b.min.z};
            const engine::Vec3 v = camera->WorldToViewportPoint(corner);
            lo = glm::min(lo, engine::Vec2(v));
            hi = glm::max(hi, engine::Vec2(v));
        }
        // Packed as min x, max x, min y, max y.
        bound = {lo.x, hi.x, lo.y, hi.y};
    }
    float elapsed = 0.0f;
    while (elapsed < Duration) {
        co_await engine::WaitForEndOfFrame();
        elapsed += engine::Time::deltaTime();
        const float t = Duration > 0.0f ? std::clamp(elapsed / Duration, 0.0f, 1.0f) : 1.0f;
        Glowmat->SetVector(kScreenBound, bound);
        // With Duration 0.6 and 0.15 elapsed, t is 0.25 and the offset (0.5, −0.5).
        Glowmat->SetTextureOffset(kGlowTex,
                                  glm::mix(engine::Vec2(1.0f, -1.0f), engine::Vec2(-1.0f, 1.0f), t));
    }
    Glowmat->SetVector(kScreenBound, engine::Vec4(0.0f));
    // Clears the finished routine's handle, so the next Glow() has nothing to stop.
    _sweep = {};
}
