/*
 * Each mesh build copies the player's frame into the shared texture if it changed, then draws it
 * as a single quad. LateUpdate separately mirrors the caption into the label. The texture registry
 * receives a pointer to the pixel buffer, which is why that buffer has static lifetime.
 */
#include "game/EndScreen/VideoSurface.h"

#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextureRegistry.h"
#include "engine/ui/UiMesh.h"

namespace {
struct SharedTexture {
    std::uint32_t id = 0;
    std::uint64_t version = 0;
    std::uint64_t frameVersion = 0;
    const void* frameSource = nullptr;
    std::vector<std::uint8_t> pixels;
};

SharedTexture& Texture() {
    static SharedTexture texture;
    return texture;
}
}  // namespace

void VideoSurface::LateUpdate() {
    auto* label = caption.Get();
    auto* video = player.Get();
    if (!label || !video) return;
    const auto captions = video->captions();
    // Only the first visible caption is shown; with none, the text is emptied and the label keeps
    // its last colour.
    label->text = captions.empty() ? std::string() : captions.front().text;
    if (!captions.empty()) {
        const engine::Vec4 c = captions.front().colour;
        label->color = engine::ui::Color(c.x, c.y, c.z, c.w);
    }
}

void VideoSurface::PopulateMesh(engine::ui::UiMesh& mesh) const {
    auto* video = player.Get();
    if (!video || !video->clip()) return;
    const engine::VideoFrame& frame = video->frame();
    if (frame.width <= 0 || frame.height <= 0) return;
    SharedTexture& texture = Texture();
    if (texture.id == 0) texture.id = engine::ui::TextureRegistry::NextId();
    // The version alone is not enough: two players may both be at version 5, and the frame's
    // address tells them apart. An unchanged frame skips the pixel copy.
    if (texture.version == 0 || texture.frameVersion != frame.version || texture.frameSource != &frame) {
        texture.pixels = frame.rgba;
        texture.frameVersion = frame.version;
        texture.frameSource = &frame;
        // Grows with every copied frame, so the renderer uploads exactly when it changed.
        ++texture.version;
        engine::ui::TextureRegistry::Set(
            {texture.id, frame.width, frame.height, texture.version, &texture.pixels});
    }
    const engine::ui::Rect r = rectTransform().rect();
    mesh.SetTexture(texture.id);
    // The low corner takes v = 1 and the high corner v = 0, so v falls as y grows.
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {0.0f, 1.0f}, {1.0f, 0.0f}, effectiveColor());
    // Anything added to this mesh later must not sample the video.
    mesh.SetTexture(0);
}
