/*
 * Sets the background once at Start; a camera registered later keeps its own.
 */
#include "game/ChapterData/CitySky.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

void CitySky::Start() {
    gameObject().scene().Service<engine::RenderRegistry>().cameras.ForEach(
        [this](engine::Camera& camera) { camera.backgroundColor = color; });
}
