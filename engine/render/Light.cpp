/*
 * Lists the light in its scene's RenderRegistry while it is enabled; _slot goes to both Add and
 * Remove to identify the entry.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().lights.Add(*this, _slot);
}

void Light::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().lights.Remove(_slot);
}

}  // namespace engine
