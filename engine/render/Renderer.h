#pragma once
// Draws the current scene: a FrameHooks whose Render() runs in the Engine's frame after LateUpdate.
// Meshes are drawn instanced, one draw per (mesh, material state) however many renderers share it;
// then overlays, lines, world text, particles, and last the UI draw list. Game code never calls GL:
// it owns the renderable components and this reads them. Needs the window's GL context current for
// its whole life; destroy it before the Window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Engine;
class Window;

/// CPU time of the last frame's mesh stages, in microseconds (the GPU's share is not in them).
struct RenderProfile {
    double gatherUs = 0.0;  // walking the enabled renderers
    double cullUs = 0.0;    // view volume and level of detail
    double batchUs = 0.0;   // instances grouped per mesh and material, overlays last
    double uploadUs = 0.0;  // instance buffer and changed meshes sent
    double drawUs = 0.0;    // the draw calls issued
};

/// What the last frame cost, for tests and benchmarks.
struct RenderStats {
    int drawCalls = 0;          // every glDraw* call, UI included
    int meshBatches = 0;        // instanced mesh draws
    int meshInstances = 0;      // instances across those draws
    int meshCulled = 0;         // enabled renderers left out: outside the view or not at the drawn level
    int64_t meshTriangles = 0;  // triangles submitted across the mesh draws
    int particles = 0;
    int lineSegments = 0;
    int glyphs = 0;
    int uiCommands = 0;
    int glErrors = 0;  // GL errors raised while drawing (logged once per frame)
    RenderProfile profile;
};

class Renderer : public FrameHooks {
  public:
    /// Compiles the shaders for the window's context; fails with the driver's message.
    static Result<std::unique_ptr<Renderer>> Create(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Registers with `engine` so every frame draws (also done by WindowLoop when not yet attached).
    void Attach(Engine& engine);
    void Detach();
    bool attached() const { return _engine != nullptr; }

    /// FrameHooks: draws the current Engine's scene into the back buffer.
    void Render() override;
    /// Draws `scene` into the back buffer now (without swapping).
    void RenderScene(Scene& scene);
    const RenderStats& stats() const { return _stats; }

    /// The UI producer, called once per frame after the 3D pass; empty to draw no UI.
    void SetUiSource(UiSource source) { _uiSource = std::move(source); }
    /// Font for world text (DejaVu Sans by default); takes effect at the next frame that draws text.
    void SetFontPath(std::filesystem::path path);

    /// Drawable size in pixels.
    int width() const;
    int height() const;
    /// The back buffer as RGBA8, rows from the bottom (GL order); call after drawing, before swapping.
    std::vector<uint8_t> ReadPixels() const;
    /// One pixel (bottom-left origin) as 0..1 RGBA.
    Vec4 ReadPixel(int x, int y) const;
    /// Draws the current scene now and writes the frame as a PNG at `path` (replacing it only once the
    /// new file is complete). Fails naming the path when it cannot be written.
    Result<void> SaveScreenshot(const std::filesystem::path& path);

  private:
    struct Impl;
    explicit Renderer(Window& window);

    Window* _window;
    Engine* _engine = nullptr;
    std::unique_ptr<Impl> _impl;
    RenderStats _stats;
    UiSource _uiSource;
};

}  // namespace engine
