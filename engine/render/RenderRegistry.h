#pragma once
// The scene's list of things to draw, kept by the renderable components themselves (added when they
// are enabled, removed when disabled), so the renderer never walks every object of the scene.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Camera;
class Light;
class LodGroup;
class MeshRenderer;
class ParticleSystem;
class LineRenderer;
class TextMesh;

/// Weak references to enabled components, with O(1) removal through a slot the component keeps.
/// A list that is not collecting (the drawables' lists until something draws the scene) ignores Add.
template <class T>
class RenderList {
  public:
    explicit RenderList(bool collecting = true) : _collecting(collecting) {}
    bool collecting() const { return _collecting; }
    void StartCollecting() { _collecting = true; }

    void Add(T& item, int& slot) {
        if (slot >= 0 || !_collecting) return;
        slot = static_cast<int>(_items.size());
        _items.emplace_back(&item);
        _slots.push_back(&slot);
    }
    void Remove(int& slot) {
        if (slot < 0 || static_cast<size_t>(slot) >= _items.size()) return;
        EraseAt(static_cast<size_t>(slot));
        slot = -1;
    }
    /// Calls `f` for each live entry. An entry whose component vanished without being disabled is
    /// dropped here, without touching its freed slot.
    template <class F>
    void ForEach(F&& f) {
        for (size_t i = 0; i < _items.size();) {
            if (T* item = _items[i].Get()) {
                f(*item);
                ++i;
            } else {
                EraseAt(i);
            }
        }
    }
    T* First() {
        T* first = nullptr;
        ForEach([&](T& item) {
            if (!first) first = &item;
        });
        return first;
    }
    size_t size() const { return _items.size(); }

  private:
    // Moves the last entry into position i; only a live entry's slot is ever written.
    void EraseAt(size_t i) {
        _items[i] = _items.back();
        _slots[i] = _slots.back();
        _items.pop_back();
        _slots.pop_back();
        if (i < _items.size() && _items[i].Get()) *_slots[i] = static_cast<int>(i);
    }

    std::vector<Ref<T>> _items;
    std::vector<int*> _slots;  // each entry's slot field inside its (live, enabled) component
    bool _collecting;
};

/// Cameras and lights are listed from the start (game code asks for the main camera in headless runs
/// too); what only a renderer reads is listed from the first frame one draws, so a headless run keeps
/// no lists of things to draw.
class RenderRegistry : public SceneService {
  public:
    using SceneService::SceneService;
    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<MeshRenderer> meshRenderers{false};
    RenderList<LodGroup> lodGroups{false};
    RenderList<ParticleSystem> particleSystems{false};
    RenderList<LineRenderer> lineRenderers{false};
    RenderList<TextMesh> textMeshes{false};

    /// Makes the drawables' lists collect, listing what is enabled in the scene now; a renderer calls
    /// it before each frame (only the first call does anything).
    void StartDrawing();
    bool drawing() const { return _drawing; }

    /// The registry of the current Engine's scene, or nullptr without one.
    static RenderRegistry* Current();

  private:
    bool _drawing = false;
};

}  // namespace engine
