/*
 * Works out how large the UI is drawn and where a canvas sits in its tree. The scale comes from
 * the window size and the root canvas's settings, which nested canvases find by walking up their
 * parents; dividing the window by it gives the canvas size. Enabled canvases are registered with
 * their scene's event system.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayer.h"

namespace engine::ui {

std::string Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID);
}

void Canvas::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayer::NameToID(name);
    if (id < 0) {
        Log::Warn(
            "Canvas '{}': sorting layer '{}' does not exist; using 'Default' (add it with SortingLayer::Add)",
            gameObject().name(), name);
        sortingLayerID = SortingLayer::kDefaultId;
        return;
    }
    sortingLayerID = id;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = gameObject().transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* found = this;
    for (const Transform* t = gameObject().transform().parent(); t; t = t->parent()) {
        // No early exit: the last match on the way up is the topmost canvas.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return *found;
}

Vec2 Canvas::ScreenSize() {
    if (const InputSystem* input = InputSystem::Current()) {
        return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    }
    return {1080.0f, 1920.0f};
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    // Unusable sizes give 1, which keeps zero out of the logarithms and out of canvasSize's
    // division.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 2160x1920 window on a 1080x1920 reference has logs 1 and 0; match 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float ScaleForMode(ScreenMatchMode mode, Vec2 screen, Vec2 reference, float match) {
    if (mode == ScreenMatchMode::MatchWidthOrHeight) return Canvas::ScaleFor(screen, reference, match);
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // A 1080x2400 window on a 1080x1920 reference gives min(1, 1.25) = 1, leaving 480 extra units
    // of height.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const {
    // The cast is needed only because rootCanvas is not const; nothing is changed.
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    const auto* scaler = root.gameObject().GetComponent<CanvasScaler>();
    const ScreenMatchMode mode = scaler ? scaler->screenMatchMode : ScreenMatchMode::Expand;
    return ScaleForMode(mode, ScreenSize(), root.referenceResolution, root.matchWidthOrHeight);
}

Vec2 Canvas::canvasSize() const {
    return ScreenSize() / scaleFactor();
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    EventSystem::Of(gameObject().scene()).RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    EventSystem::Of(gameObject().scene()).UnregisterCanvas(*this);
}

}  // namespace engine::ui
