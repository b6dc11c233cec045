/*
 * Draws a scene through OpenGL: instanced meshes first, then lines and world text, then particles,
 * and last the UI in window pixels. RenderScene gathers renderers from the RenderRegistry, culls
 * them, counts them into batches by mesh and material state, writes all instances into one buffer
 * and issues one call per batch. Impl owns the GL objects and the lists reused from frame to
 * frame, so its work needs the window's context current. Meshes and textures are cached by version
 * and sent again when it changes. Each pass puts back opaque blending, which the next pass and the
 * next clear rely on.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>

#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/LodGroupView.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

constexpr int kFontPixelSize = 48;
// Programs and names are indexed by the value of Material::Shading, so the names must stay in the
// enum's order. The same number reaches the shader text as the SHADING define.
constexpr size_t kShadings = 4;
constexpr const char* kShadingNames[kShadings] = {"lit", "unlit", "rim", "glow"};
static_assert(static_cast<size_t>(Material::Shading::Glow) + 1 == kShadings,
              "every Material::Shading needs its mesh program");
// At 60 frames a second this is a sweep about every five seconds. Stale GPU meshes and empty
// batches are both dropped on these frames.
constexpr uint64_t kMeshCacheSweepFrames = 300;
// A posed part's world placement is three texels (the matrix's top rows) of the pose texture, whose
// rows hold this many parts.
constexpr int kPartsPerPoseRow = 256;
// 768 texels. A whole number of parts fills a row, so the three texels of one part never straddle
// two rows.
constexpr int kPoseRowTexels = kPartsPerPoseRow * 3;
const Vec4 kNoCameraClear{0.0f, 0.0f, 0.0f, 1.0f};

// One interleaved vertex as the buffer holds it. Upload describes these fields to GL by offset, so
// a field added or retyped here needs its attribute pointer changed there. The part index is a
// float because it is sent as a float attribute.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec4 color;
    Vec2 uv;
    float part;  // of a jointed mesh
};

// Per-instance data, read by the shader at locations 4 to 11 and 13; the matrix takes four of
// them, one per column. Fields must match the pointers set in the draw loop and the divisors set
// in Upload. With tightly packed vectors one instance is 144 bytes.
struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 emission;
    Vec4 glowBound{0.0f};   // Glow shading only
    Vec4 glowOffset{0.0f};  // xy used
    Vec4 pose{0.0f};        // posed meshes: x is the first part's slot in the pose texture
};

// Read as two four-float attributes at locations 1 and 2, so both members must stay Vec4 and in
// this order.
struct ParticleInstance {
    Vec4 positionSize;  // xyz, size
    Vec4 color;
};

// Lines and world text: world position, texture coordinate, colour.
struct BasicVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

struct GpuMesh {
    // Weak, so the cache does not keep a mesh alive; SweepMeshes frees the buffers once it has
    // expired.
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// An id of 0 means that no texture has been made yet, which Impl::Texture tests before it compares
// versions.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
};

// What instances must have in common to go out in one draw call. Mirroring changes the front-face
// setting and posing changes the program, so both split batches. Colour and emission are left out
// because they travel with each instance.
struct BatchKey {
    const Mesh* mesh;
    Material::StateKey state;
    bool mirrored;  // negative-scale placements wind the other way
    bool posed;     // a jointed mesh placed part by part
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<const void*>()(k.mesh);
        h ^= (static_cast<size_t>(k.state.shading) * 31 + static_cast<size_t>(k.state.blend) + 0x9e3779b9) +
             (h << 6) + (h >> 2);
        h ^= std::hash<float>()(k.state.rimPower) + 0x9e3779b9 + (h << 6) + (h >> 2);
        // Mirrored takes bit 0 and posed bit 1, so the four combinations of one mesh and state
        // hash differently.
        return h ^ (static_cast<size_t>(k.mirrored) | static_cast<size_t>(k.posed) << 1);
    }
};

struct GpuMesh;

// Lives on between frames, with a count of 0 while nothing uses it, so a thing that comes back
// finds its entry. Holding the mesh by shared_ptr keeps the address in its BatchKey from being
// reused by another mesh meanwhile.
struct Batch {
    std::shared_ptr<Mesh> mesh;
    Material::StateKey state;
    bool mirrored = false;
    bool posed = false;
    size_t count = 0;              // this frame's instances
    size_t firstInstance = 0;      // offset into the frame's instance buffer
    size_t filled = 0;             // instances written so far this frame
    const GpuMesh* gpu = nullptr;  // this frame's upload of `mesh`
};

// A renderer that draws this frame, with the mesh of the level it draws at.
struct Visible {
    const MeshRenderer* renderer;
    // Points at the shared_ptr inside the renderer or its level list, which saves a reference
    // count change per renderer. It holds only while those stay unchanged during the frame.
    const std::shared_ptr<Mesh>* mesh;
    bool posed;
};

// One instance to write: a renderer drawn with one of its materials, into its batch. Listed first and
// written once counted, so the instances are copied once, straight to where the buffer wants them.
struct DrawItem {
    const MeshRenderer* renderer;
    const Material* material;
    const Mat4* model;
    // An index and not a pointer, because the batch vector may still grow and move while items are
    // being listed.
    uint32_t batch;
    int32_t poseSlot;  // first part's slot, or -1
};

// The vertex array remembers its element buffer, but the array buffer is captured only by each
// later glVertexAttribPointer. Call this before setting the pointers, or they would refer to
// whatever buffer was bound before.
void SetupVertexArray(GLuint vao, GLuint vbo, GLuint ibo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

// Makes an RGBA texture without mipmaps and leaves it bound to the active unit. The minifying
// filter has to be set, since GL's default one expects mipmaps and would leave the texture
// incomplete.
GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool smooth) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// A blended overlay at zero alpha (a hit flash at rest, which stays on its renderer) adds nothing:
// skipping it keeps idle flashes from doubling the crowd's vertex work.
bool Invisible(const Material& m) {
    return m.blend != Material::Blend::Opaque && m.color().w <= 0.0f;
}

// Mesa's software rasteriser bins each frame's triangles into scene memory that it frees once the
// frame is drawn. glibc then hands the top of the heap back to the kernel, and the next frame faults
// every page of it in again: for a crowd, about as much time as binning the triangles. Keeping that
// much freed heap at hand ends the churn; a driver on a GPU keeps its own memory, so only the
// software rasterisers ask for it.
void KeepFreedHeapForSoftwareRaster() {
#if defined(__GLIBC__)
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no context is current.
    if (!name) return;
    const std::string renderer(name);
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software Rasterizer") != std::string::npos;
    constexpr int kKeptBytes = 64 << 20;
    static bool told = false;
    // The order of the tests matters: `told` is set only once mallopt has accepted the threshold
    // (it returns 1 on success), so a refusal does not use up the one log line. Further renderers
    // in the process set the threshold again but stay quiet.
    if (software && mallopt(M_TRIM_THRESHOLD, kKeptBytes) == 1 && !std::exchange(told, true))
        Log::Info("renderer: {} draws in software; freed heap up to {} MiB is kept between frames", renderer,
                  kKeptBytes >> 20);
#endif
}

// Sets blending and depth writing together. Blended surfaces are still tested against depth but do
// not write it, so they cannot hide what is drawn after them. Alpha 0.25 gives a quarter of the
// new colour plus three quarters of the old in Alpha mode, and a quarter of the new plus all of
// the old in Additive.
void SetBlend(Material::Blend blend) {
    switch (blend) {
        case Material::Blend::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case Material::Blend::Alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case Material::Blend::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

}  // namespace

struct Renderer::Impl {
    bool gles = false;
    // One mesh program per Material::Shading, by its value; then the same for posed meshes.
    std::array<GlProgram, kShadings * 2> meshPrograms;
    GlProgram particleProgram, basicProgram;

    // Keyed by address, which a new mesh can reuse after an old one dies; the owner kept in each
    // entry settles which mesh it is.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    // Maps a key to its position in `batches`. This map, `batches` and `batchKeys` must change
    // together, as RenderScene and ForgetEmptyBatches do.
    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex;
    std::vector<Batch> batches;
    std::vector<BatchKey> batchKeys;  // batches[i]'s key, at the same index
    std::vector<Instance> instanceData;
    std::vector<DrawItem> items;
    // Posed parts' placements, three texels each, uploaded as the pose texture.
    std::vector<Vec4> poseData;
    GLuint poseTexture = 0;
    int poseTextureRows = 0;
    // The frame's working lists, kept so that a steady frame allocates nothing.
    std::vector<MeshRenderer*> candidates;
    std::vector<Visible> visible;
    std::vector<Mat4> partScratch;  // one posed renderer's parts, relative to its node
    // Pointers into `batches`, rebuilt each frame once that vector has stopped growing.
    std::vector<Batch*> order;
    std::vector<char32_t> codePoints;
    std::vector<std::vector<const FontAtlas::Glyph*>> textLines;
    GLuint instanceBuffer = 0;

    GLuint particleVao = 0, particleQuad = 0, particleBuffer = 0;
    std::vector<ParticleInstance> particleData;

    GLuint basicVao = 0, basicVbo = 0, basicIbo = 0;
    std::vector<BasicVertex> basicVertices;
    std::vector<uint32_t> basicIndices;

    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLuint whiteTexture = 0;
    std::unordered_map<uint32_t, GpuTexture> uiTextures;

    std::filesystem::path fontPath = FontAtlas::DefaultFontPath();
    std::unique_ptr<FontAtlas> font;
    // Remembers a failed load so that the file is not tried, and the warning not logged, again on
    // each frame. SetFontPath clears it.
    bool fontFailed = false;
    GpuTexture fontTexture;

    uint64_t frames = 0;

    // Needs the context that made these objects to be current, which ~Renderer arranges. GL
    // ignores the name 0 when deleting, so this also works after an Init that stopped halfway.
    ~Impl() {
        for (auto& [_, m] : meshes) FreeMesh(m);
        for (auto& [_, t] : uiTextures) glDeleteTextures(1, &t.id);
        if (fontTexture.id) glDeleteTextures(1, &fontTexture.id);
        glDeleteTextures(1, &whiteTexture);
        if (poseTexture) glDeleteTextures(1, &poseTexture);
        GLuint buffers[] = {instanceBuffer, particleQuad, particleBuffer, basicVbo, basicIbo, uiVbo, uiIbo};
        glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
        GLuint arrays[] = {particleVao, basicVao, uiVao};
        glDeleteVertexArrays(static_cast<GLsizei>(std::size(arrays)), arrays);
    }

    static void FreeMesh(GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
        m = {};
    }

    // Builds the programs, fixed buffers and vertex layouts, and stops at the first program that
    // fails. `gles` must be set before the call, because each program is built for it.
    Result<void> Init() {
        for (size_t i = 0; i < meshPrograms.size(); ++i) {
            // Indices 0 to 3 are the rigid programs and 4 to 7 the posed ones: index 5 gives
            // shading 1 with POSED 1, named "mesh (unlit, posed)". The lookup in RenderScene uses
            // the same sum.
            const size_t shading = i % kShadings;
            const bool posed = i >= kShadings;
            const std::string define = "#define SHADING " + std::to_string(shading) + "\n#define POSED " +
                                       (posed ? "1" : "0") + "\n";
            auto mesh =
                GlProgram::Build("mesh (" + std::string(kShadingNames[shading]) + (posed ? ", posed)" : ")"),
                                 define + shaders::kMeshVertex, define + shaders::kMeshFragment, gles);
            if (!mesh) return Fail(mesh.error());
            meshPrograms[i] = std::move(*mesh);
        }
        auto particle =
            GlProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles);
        if (!particle) return Fail(particle.error());
        particleProgram = std::move(*particle);
        auto basic = GlProgram::Build("basic", shaders::kBasicVertex, shaders::kBasicFragment, gles);
        if (!basic) return Fail(basic.error());
        basicProgram = std::move(*basic);

        glGenBuffers(1, &instanceBuffer);

        // Particles: one quad, instanced per particle.
        const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleQuad);
        glGenBuffers(1, &particleBuffer);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleQuad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        // The corners lie half a unit from the centre, so a particle's size is its full width, and
        // they run around the edge as a triangle fan needs.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        // A divisor of 1 advances these two attributes once per particle, while the corner at
        // location 0 advances per vertex.
        for (GLuint i = 0; i < 2; ++i) {
            glEnableVertexAttribArray(1 + i);
            glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<void*>(i * sizeof(Vec4)));
            glVertexAttribDivisor(1 + i, 1);
        }

        glGenVertexArrays(1, &basicVao);
        glGenBuffers(1, &basicVbo);
        glGenBuffers(1, &basicIbo);
        // Position, texture coordinate and colour sit at locations 0, 1 and 2 here and in the UI's
        // vertex array, so one program can draw both.
        SetupVertexArray(basicVao, basicVbo, basicIbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BasicVertex),
                              reinterpret_cast<void*>(offsetof(BasicVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BasicVertex),
                              reinterpret_cast<void*>(offsetof(BasicVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BasicVertex),
                              reinterpret_cast<void*>(offsetof(BasicVertex, color)));

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiIbo);
        SetupVertexArray(uiVao, uiVbo, uiIbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, u)));
        glEnableVertexAttribArray(2);
        // Bytes are normalised, so 255 arrives in the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, r)));
        // Unbound so that a later element buffer binding does not change the UI's vertex array.
        glBindVertexArray(0);

        const uint8_t white[] = {255, 255, 255, 255};
        whiteTexture = MakeTexture(1, 1, white, false);
        KeepFreedHeapForSoftwareRaster();
        return {};
    }

    // Returns the GPU copy of `mesh`, filling it when it is new or its version has changed. The
    // reference stays good while other meshes are added, since an unordered_map does not move its
    // elements; Batch::gpu relies on that. Erasing the entry ends it, so sweeping must not happen
    // between upload and draw.
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& gpu = meshes[mesh.get()];
        // A different mesh may reuse a freed address: the weak owner tells them apart.
        if (gpu.vao && gpu.owner.lock() == mesh && gpu.version == mesh->version()) return gpu;
        // Buffers and layout are made once. A changed mesh, or a new one at an old address,
        // refills the same buffers.
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
            SetupVertexArray(gpu.vao, gpu.vbo, gpu.ibo);
            const GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            // Location 12, since 4 to 11 are taken by per-instance values.
            glEnableVertexAttribArray(12);
            glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, part)));
            // Only the enabling and the divisor are stored here. The pointers depend on where a
            // batch starts in the instance buffer, so the draw loop sets them each time.
            for (GLuint i : {4, 5, 6, 7, 8, 9, 10, 11, 13}) {
                glEnableVertexAttribArray(i);
                glVertexAttribDivisor(i, 1);
            }
        } else {
            // Binding the vertex array brings back its element buffer but not the array buffer, so
            // that one is bound by hand before the data is sent.
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        }
        // Positions decide the vertex count. An optional array that is missing or too short is
        // filled up per vertex: normal +Y, white, texture coordinate (0, 0), part 0.
        std::vector<MeshVertex> vertices(mesh->positions.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            vertices[i].position = mesh->positions[i];
            vertices[i].normal = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 1, 0);
            vertices[i].color = i < mesh->colors.size() ? mesh->colors[i] : Vec4(1.0f);
            vertices[i].uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0.0f);
            vertices[i].part = i < mesh->parts.size() ? static_cast<float>(mesh->parts[i]) : 0.0f;
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        gpu.owner = mesh;
        gpu.version = mesh->version();
        gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
        return gpu;
    }

    // Drops the batches that drew nothing last frame, so it must run before the counts are set to
    // 0 or it would drop them all. Erasing shifts the positions, hence the rebuilt index and keys.
    // A mesh whose last owner was its batch is released here, after this frame's SweepMeshes; its
    // buffers therefore go at the next sweep, 300 frames later.
    void ForgetEmptyBatches() {
        std::erase_if(batches, [](const Batch& b) { return b.count == 0; });
        batchIndex.clear();
        batchKeys.clear();
        for (size_t i = 0; i < batches.size(); ++i) {
            const BatchKey key{batches[i].mesh.get(), batches[i].state, batches[i].mirrored,
                               batches[i].posed};
            batchIndex[key] = i;
            batchKeys.push_back(key);
        }
    }

    // Appends the world placement of each part of `r`'s jointed mesh; returns the first one's slot.
    int32_t AddPose(const MeshRenderer& r) {
        // Slots count parts, not texels. If the first figure has 6 parts it takes slots 0 to 5 and
        // the next one starts at 6. The caller must have checked posed(), as the mesh and pose are
        // used here without a test.
        const int32_t slot = static_cast<int32_t>(poseData.size() / 3);
        const size_t parts = r.mesh->partCount();
        const Mat4& node = r.transform().localToWorldMatrix();
        const PartPose& pose = *r.pose;
        partScratch.resize(pose.size());
        pose.PartMatrices(partScratch);
        for (size_t i = 0; i < parts; ++i) {
            // The matrix's top three rows: a texel each, so the shader rebuilds it with one transpose.
            const Mat4 m = i < partScratch.size() ? node * partScratch[i] : node;
            // glm indexes the column first, so m[0][row] to m[3][row] is one row, with the
            // translation in w. The bottom row of a placement is (0, 0, 0, 1) and is not sent.
            for (int row = 0; row < 3; ++row)
                poseData.emplace_back(m[0][row], m[1][row], m[2][row], m[3][row]);
        }
        return slot;
    }

    // Sends this frame's part placements; texture unit 1 holds them while meshes draw.
    void UploadPoses() {
        if (poseData.empty()) return;
        // Rounded up to whole rows, because the upload below sends a full rectangle. 300 parts are
        // 900 texels, which need 2 rows, and the padding brings the data to 1536 texels so that GL
        // does not read past its end.
        const int rows = static_cast<int>((poseData.size() + kPoseRowTexels - 1) / kPoseRowTexels);
        poseData.resize(static_cast<size_t>(rows) * kPoseRowTexels, Vec4(0.0f));
        glActiveTexture(GL_TEXTURE1);
        if (!poseTexture) {
            glGenTextures(1, &poseTexture);
            glBindTexture(GL_TEXTURE_2D, poseTexture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, poseTexture);
        }
        if (rows > poseTextureRows) {
            // Grown by doubling, so a growing horde reallocates a few times only.
            poseTextureRows = std::max(rows, poseTextureRows * 2);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPoseRowTexels, poseTextureRows, 0, GL_RGBA, GL_FLOAT,
                         nullptr);
        }
        // Only the rows used this frame are replaced. Rows below them may hold old placements,
        // which no slot of this frame points at.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPoseRowTexels, rows, GL_RGBA, GL_FLOAT, poseData.data());
        // Back to unit 0 for the code that binds textures without choosing a unit. The pose
        // texture stays bound on unit 1 for the draws.
        glActiveTexture(GL_TEXTURE0);
    }

    // Frees the buffers of meshes that nobody owns any more. It runs at the start of a frame,
    // before any batch points into the cache.
    void SweepMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                FreeMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Loads the font the first time there is text to draw and returns nullptr after a failure.
    FontAtlas* Font() {
        if (font || fontFailed) return font.get();
        auto loaded = FontAtlas::Load(fontPath, kFontPixelSize);
        if (!loaded) {
            Log::Warn("world text is not drawn: {}", loaded.error());
            fontFailed = true;
            return nullptr;
        }
        font = std::move(*loaded);
        return font.get();
    }

    // Sends the pixels when the slot is new or `version` differs from the one last sent; otherwise
    // size and pixels are not looked at, so a caller must change the version along with them. The
    // texture is left bound only when something was sent, so callers bind the returned id
    // themselves.
    GLuint Texture(GpuTexture& slot, int w, int h, uint64_t version, const uint8_t* rgba) {
        if (slot.id && slot.version == version) return slot.id;
        if (!slot.id) {
            slot.id = MakeTexture(w, h, rgba, true);
        } else {
            glBindTexture(GL_TEXTURE_2D, slot.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        }
        slot.version = version;
        return slot.id;
    }
};

Result<std::unique_ptr<Renderer>> Renderer::Create(Window& window) {
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    // Set before Init, which picks the shader flavour by it. If Init fails, the half-built
    // renderer is destroyed on return and frees what it had made.
    renderer->_impl->gles = window.isGles();
    if (auto ok = renderer->_impl->Init(); !ok)
        return Fail(fmt::format("cannot start the renderer: {}", ok.error()));
    return renderer;
}

// Keeps a plain pointer to the window, which must outlive the renderer because the destructor
// still uses its context.
Renderer::Renderer(Window& window) : _window(&window), _impl(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    Detach();
    _window->MakeCurrent();  // the GL objects belong to this window's context
    _impl.reset();
}

// One engine at a time: attaching to a second one first removes the hooks from the first.
void Renderer::Attach(Engine& engine) {
    Detach();
    engine.AddHooks(*this);
    _engine = &engine;
}

void Renderer::Detach() {
    // The pointer may refer to an Engine that is already gone, so it is only compared with the
    // current one and followed when they match. Otherwise it is just forgotten.
    if (_engine && Engine::HasCurrent() && &Engine::Current() == _engine) _engine->RemoveHooks(*this);
    _engine = nullptr;
}

// Drops the loaded font; the next frame with text loads the new one. The old texture is deleted at
// once, so call this with the window's context current. Resetting the slot forces an upload even
// if the new atlas happens to carry the same version number.
void Renderer::SetFontPath(std::filesystem::path path) {
    _impl->fontPath = std::move(path);
    _impl->font.reset();
    _impl->fontFailed = false;
    if (_impl->fontTexture.id) glDeleteTextures(1, &_impl->fontTexture.id);
    _impl->fontTexture = {};
}

int Renderer::width() const {
    return _window->drawableWidth();
}
int Renderer::height() const {
    return _window->drawableHeight();
}

void Renderer::Render() {
    if (!Engine::HasCurrent() || !Engine::Current().HasScene()) return;
    RenderScene(Engine::Current().scene());
}

// Draws one complete frame into the window's back buffer and leaves its counts and timings in
// _stats. Without a camera the window is only cleared and given its UI.
void Renderer::RenderScene(Scene& scene) {
    Impl& im = *_impl;
    _window->MakeCurrent();
    _stats = {};
    ++im.frames;
    if (im.frames % kMeshCacheSweepFrames == 0) im.SweepMeshes();

    const int w = width(), h = height();
    glViewport(0, 0, w, h);
    // Scissor and depth mask also limit glClear, so both are reset before it: a leftover scissor
    // would clear only part of the window, and a mask left off would keep the old depth.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);

    RenderRegistry& registry = scene.Service<RenderRegistry>();
    // Must come before the lists are read, or the first frame would find no drawables in them.
    registry.StartDrawing();
    Camera* camera = nullptr;
    // The first enabled camera tagged MainCamera wins, and without one the first camera listed.
    registry.cameras.ForEach([&](Camera& c) {
        if (!camera && c.gameObject().CompareTag("MainCamera")) camera = &c;
    });
    if (!camera) camera = registry.cameras.First();
    const Vec4 clear = camera ? camera->backgroundColor : kNoCameraClear;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        // Told first, so that what the camera derives from the window's size is up to date when
        // its matrices are read.
        camera->SetPixelSize(w, h);
        const Mat4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
        const Transform& camT = camera->transform();
        const Vec3 camPos = camT.position();
        const RenderSettings& settings = scene.Service<RenderSettings>();
        glEnable(GL_DEPTH_TEST);
        // Overlay materials draw the same mesh again at the same depth. Strictly less would reject
        // them against the base they are meant to cover.
        glDepthFunc(GL_LEQUAL);

        // ---- Meshes. Each stage is timed on its own so the benchmarks show where a crowd's cost goes.
        using Clock = std::chrono::steady_clock;
        // Returns the microseconds since the last call and starts the next lap. It measures the
        // CPU's time in each stage, which for GL calls need not include the work done later by a
        // GPU.
        auto lap = [last = Clock::now()]() mutable {
            const Clock::time_point now = Clock::now();
            const double us = std::chrono::duration<double, std::micro>(now - last).count();
            last = now;
            return us;
        };

        // Gather: every enabled renderer with something to draw (at some level).
        im.candidates.clear();
        registry.meshRenderers.ForEach([&](MeshRenderer& r) {
            // A renderer with an empty first mesh is kept when it has level meshes, since its
            // group may choose one of those.
            if ((r.mesh && !r.mesh->indices.empty()) || r.lodMeshes) im.candidates.push_back(&r);
        });
        _stats.profile.gatherUs = lap();

        // Cull: level-of-detail groups first (one sphere test and one screen size for all their parts),
        // then each renderer by its group's choice or by its own bounds.
        const Frustum frustum = Frustum::FromViewProjection(viewProj);
        const LodGroupView lodView(*camera);
        // Levels are decided for all groups before the loop below, which reads drawnLevel() for
        // each renderer.
        registry.lodGroups.ForEach([&](LodGroup& group) { group.SetDrawnLevel(lodView.LevelOf(group)); });
        im.visible.clear();
        for (MeshRenderer* r : im.candidates) {
            // The id tells whether a group was ever set and Get() whether it is still there. Both
            // are needed to send the renderers of a vanished group down the path of plain ones.
            if (r->lodGroup().Id()) {
                const LodGroup* group = r->lodGroup().Get();
                const int level = group ? group->drawnLevel() : LodGroup::kUnplaced;
                if (level != LodGroup::kUnplaced) {
                    // A negative level, or one without a mesh, draws nothing, and the renderer's
                    // own bounds are not asked. The pose belongs to `mesh`, so only level 0 can be
                    // drawn posed.
                    const std::shared_ptr<Mesh>* mesh = level >= 0 ? r->MeshAt(level) : nullptr;
                    if (mesh && !(*mesh)->indices.empty())
                        im.visible.push_back({r, mesh, level == 0 && r->posed()});
                    continue;
                }
                // A group that is switched off (or gone) has not placed its renderers: they draw
                // their finest level, culled on their own.
            }
            if (r->mesh && !r->mesh->indices.empty() && frustum.Intersects(r->bounds()))
                im.visible.push_back({r, &r->mesh, r->posed()});
        }
        // Counts what fell outside the view and also what its group's level leaves undrawn.
        _stats.meshCulled = static_cast<int>(im.candidates.size() - im.visible.size());
        _stats.profile.cullUs = lap();

        // Sort and batch: instances per (mesh, material state), opaque batches first. The items are
        // counted per batch first so that each instance is written once, in its batch's place.
        // Forget batches that stayed empty last frame so their meshes can be freed and the index stays
        // small.
        if (im.frames % kMeshCacheSweepFrames == 0) im.ForgetEmptyBatches();
        for (Batch& b : im.batches) b.count = 0;
        im.items.clear();
        im.poseData.clear();
        size_t lastBatch = SIZE_MAX;
        for (const Visible& v : im.visible) {
            const MeshRenderer* r = v.renderer;
            const std::shared_ptr<Mesh>& mesh = *v.mesh;
            const bool posed = v.posed;
            const Mat4& model = r->transform().localToWorldMatrix();
            // A negative determinant means an odd number of flipped axes, which reverses the
            // winding. Scale (-1, 1, 1) is mirrored, while (-1, -1, 1) is only a half turn and is
            // not.
            const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
            int32_t poseSlot = -1;
            for (const auto& material : r->materials) {
                if (!material || Invisible(*material)) continue;
                const BatchKey key{mesh.get(), material->stateKey(), mirrored, posed};
                // Neighbours in the list are mostly copies of one thing: skip the lookup for them.
                if (lastBatch == SIZE_MAX || !(im.batchKeys[lastBatch] == key)) {
                    // try_emplace leaves an existing entry alone. For a new key it stores the
                    // position the batch is about to take, so both vectors must be appended to
                    // right away.
                    auto [it, fresh] = im.batchIndex.try_emplace(key, im.batches.size());
                    if (fresh) {
                        im.batches.push_back(Batch{mesh, key.state, mirrored, posed});
                        im.batchKeys.push_back(key);
                    }
                    lastBatch = it->second;
                }
                Batch& batch = im.batches[lastBatch];
                if (batch.mesh != mesh) batch.mesh = mesh;
                ++batch.count;
                // Every material of a posed renderer shares the one pose.
                if (posed && poseSlot < 0) poseSlot = im.AddPose(*r);
                im.items.push_back({r, material.get(), &model, static_cast<uint32_t>(lastBatch), poseSlot});
            }
        }
        im.order.clear();
        size_t total = 0;
        for (Batch& b : im.batches) {
            b.filled = 0;
            if (b.count == 0) continue;
            // Batches lie one after another in the instance buffer. Counts of 3, 0 and 2 give
            // starts at 0 and 3 and a total of 5; the empty one is skipped.
            b.firstInstance = total;
            total += b.count;
            im.order.push_back(&b);
        }
        im.instanceData.resize(total);
        for (const DrawItem& item : im.items) {
            Batch& batch = im.batches[item.batch];
            const Material& material = *item.material;
            // `filled` is the batch's write position. Each item was counted once above, so the
            // batches fill exactly and no instance keeps last frame's values.
            Instance& instance = im.instanceData[batch.firstInstance + batch.filled++];
            instance.model = *item.model;
            instance.color = material.color();
            instance.emission = material.emission();
            if (material.shading == Material::Shading::Glow) {
                instance.glowBound = material.GetVector("_ScreenBound");
                instance.glowOffset = Vec4(material.GetTextureOffset("_GlowTex"), 0.0f, 0.0f);
            } else {
                // Written even though unused, because the vector is reused and may still hold
                // another material's glow here.
                instance.glowBound = instance.glowOffset = Vec4(0.0f);
            }
            // The slot travels as a float, which is exact up to 16777216; -1 marks an instance
            // without a pose.
            instance.pose = Vec4(static_cast<float>(item.poseSlot), 0.0f, 0.0f, 0.0f);
        }
        // Opaque first; overlays after, so they blend over what they cover.
        std::stable_sort(im.order.begin(), im.order.end(), [](const Batch* a, const Batch* b) {
            return (a->state.blend != Material::Blend::Opaque) < (b->state.blend != Material::Blend::Opaque);
        });
        _stats.profile.batchUs = lap();

        // Upload: the frame's instances in one buffer, and any mesh new or changed since it was last sent.
        glBindBuffer(GL_ARRAY_BUFFER, im.instanceBuffer);
        // Giving the buffer a whole new store each frame lets the driver hand out fresh memory
        // instead of waiting for draws that still read the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.instanceData.size() * sizeof(Instance)),
                     im.instanceData.data(), GL_STREAM_DRAW);
        // The array buffer binding may be a mesh's own buffer after this, so the draw loop binds
        // the instance buffer again.
        for (Batch* b : im.order) b->gpu = &im.Upload(b->mesh);
        im.UploadPoses();
        _stats.profile.uploadUs = lap();

        // Draw: one instanced call per batch.
        const Light* light = registry.lights.First();
        // Meshes are closed or seen from one side; culling halves the triangles a software
        // rasteriser sets up.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Each shading's program gets the frame's values when its first batch draws.
        std::array<bool, kShadings * 2> prepared{};
        const GlProgram* current = nullptr;
        // Picks the program for a shading and fills in its frame-wide uniforms once. Uniforms
        // belong to a program and survive switching away, so `prepared` is kept per program while
        // `current` only avoids repeated binds. Both start afresh each frame, since the camera
        // moves and later passes bind other programs.
        auto use = [&](Material::Shading shading, bool posed) -> GlProgram& {
            const size_t i = static_cast<size_t>(shading) + (posed ? kShadings : 0);
            GlProgram& program = im.meshPrograms[i];
            if (&program != current) {
                program.Use();
                current = &program;
            }
            if (prepared[i]) return program;
            prepared[i] = true;
            // The sampler reads texture unit 1, where UploadPoses left the pose texture.
            if (posed) program.Set("uPose", 1);
            program.Set("uViewProj", viewProj);
            program.Set("uCameraPosition", camPos);
            program.Set("uViewportSize", Vec2(static_cast<float>(w), static_cast<float>(h)));
            // Half the height of the view at distance 1; times the aspect it is half the width. A
            // field of view of 60 degrees gives about 0.577, and about 1.026 across at 16:9.
            const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
            program.Set("uDepthToDistance", Vec4(camera->nearClipPlane, camera->farClipPlane,
                                                 tanHalf * camera->aspect(), tanHalf));
            // Without a light the direction is just a valid unit vector: the colour is black, so
            // the light adds nothing.
            program.Set("uLightDirection", light ? glm::normalize(light->direction()) : Vec3(0, -1, 0));
            program.Set("uLightColor", light ? Vec3(light->color) * light->intensity : Vec3(0.0f));
            program.Set("uAmbient", Vec3(settings.ambientLight));
            program.Set("uFogColor", Vec3(settings.fogColor));
            program.Set("uFog",
                        Vec3(settings.fogStartDistance, settings.fogEndDistance, settings.fog ? 1.0f : 0.0f));
            return program;
        };
        for (Batch* b : im.order) {
            const GpuMesh& gpu = *b->gpu;
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, im.instanceBuffer);
            // Each batch reads from its own start in the shared buffer by having its pointers
            // moved, not by a base-instance argument. Starting at instance 3 with 144 bytes each
            // gives a base of 432. The pointers capture the buffer bound just above, so that
            // binding has to come first.
            const size_t base = b->firstInstance * sizeof(Instance);
            for (GLuint i = 0; i < 4; ++i) {
                glVertexAttribPointer(
                    4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                    reinterpret_cast<void*>(base + offsetof(Instance, model) + i * sizeof(Vec4)));
            }
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, color)));
            glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, emission)));
            glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, glowBound)));
            glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, glowOffset)));
            glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, pose)));
            GlProgram& program = use(b->state.shading, b->posed);
            // A uniform holds for a whole draw call, which is why rimPower is part of the batch's
            // state and not of the instance.
            if (b->state.shading == Material::Shading::Rim) program.Set("uRimPower", b->state.rimPower);
            SetBlend(b->state.blend);
            // Builders wind outward faces counter-clockwise about their normal; the Z flip into GL's
            // eye space mirrors that to clockwise on screen (and a mirrored placement back again).
            glFrontFace(b->mirrored ? GL_CCW : GL_CW);
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b->count));
            ++_stats.drawCalls;
            ++_stats.meshBatches;
            _stats.meshInstances += static_cast<int>(b->count);
            _stats.meshTriangles += static_cast<int64_t>(gpu.indexCount / 3) * static_cast<int64_t>(b->count);
        }
        _stats.profile.drawUs = lap();
        // Turns depth writing back on after the overlays. Culling goes off because the ribbons and
        // text quads below may be seen from either side.
        SetBlend(Material::Blend::Opaque);
        glDisable(GL_CULL_FACE);

        // ---- Lines and world text share one textured, coloured vertex format.
        const Vec3 camRight = camT.right(), camUp = camT.up();
        im.basicVertices.clear();
        im.basicIndices.clear();
        // Turns each line into a ribbon facing the camera, with two vertices per point and two
        // triangles per segment. Fewer than two points make no segment, and returning early also
        // keeps the division by n - 1 valid.
        registry.lineRenderers.ForEach([&](LineRenderer& line) {
            const size_t n = line.positionCount();
            if (n < 2) return;
            const uint32_t first = static_cast<uint32_t>(im.basicVertices.size());
            for (size_t i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n - 1);
                const Vec3 p = line.WorldPoint(i);
                // The direction at a point runs from its previous to its next neighbour, which
                // smooths the corners. At the ends the point stands in for the missing neighbour.
                const Vec3 prev = line.WorldPoint(i == 0 ? 0 : i - 1),
                           next = line.WorldPoint(i + 1 < n ? i + 1 : i);
                Vec3 along = next - prev;
                // Neighbours on the same spot give no direction, and normalising a zero vector
                // would spread NaN into the vertices.
                if (glm::length2(along) < 1e-12f) along = camRight;
                // At right angles to both the line and the view ray, so the ribbon shows its full
                // width. A line running straight at the eye makes the cross product vanish, and
                // the camera's up is used.
                Vec3 side = glm::cross(glm::normalize(along), p - camPos);
                side = glm::length2(side) < 1e-12f ? camUp : glm::normalize(side);
                // Half the width at this point, taken to each side. A line from 0.2 to 0 with
                // multiplier 1 has half width 0.05 at its middle.
                const float half =
                    0.5f * line.widthMultiplier * (line.startWidth + (line.endWidth - line.startWidth) * t);
                const Vec4 c = line.startColor + (line.endColor - line.startColor) * t;
                im.basicVertices.push_back({p - side * half, {0.0f, t}, c});
                im.basicVertices.push_back({p + side * half, {1.0f, t}, c});
            }
            for (uint32_t i = 0; i + 1 < n; ++i) {
                // Vertices come in pairs, so segment i starts at first + 2i. For first = 0 and i =
                // 1 the triangles are (2, 3, 5) and (2, 5, 4).
                const uint32_t a = first + i * 2;
                im.basicIndices.insert(im.basicIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
            }
            _stats.lineSegments += static_cast<int>(n - 1);
        });
        // Text indices are appended after this point, so one buffer serves two draws with
        // different textures.
        const size_t lineIndexCount = im.basicIndices.size();

        FontAtlas* font = registry.textMeshes.size() > 0 ? im.Font() : nullptr;
        if (font) {
            registry.textMeshes.ForEach([&](TextMesh& text) {
                if (text.text.empty()) return;
                const Transform& tt = text.transform();
                const Vec3 scale = tt.lossyScale();
                // World units per font pixel: characterSize is the height of one line before
                // scaling. With a size of 1 and a line height of 60 pixels, a pixel is 1/60 of a
                // unit.
                const float unit = text.characterSize / static_cast<float>(font->lineHeight());
                const Vec3 right = (text.faceCamera ? camRight : tt.right()) * unit * scale.x;
                const Vec3 up = (text.faceCamera ? camUp : tt.up()) * unit * scale.y;
                const Vec3 origin = tt.position();
                // Lay out lines first so each can be aligned by its own width (into buffers kept
                // from frame to frame: damage numbers come and go by the dozen).
                DecodeUtf8(text.text, im.codePoints);
                size_t lineCount = 1;
                auto line = [&](size_t i) -> std::vector<const FontAtlas::Glyph*>& {
                    // The pool grows and does not shrink, so rows past lineCount can hold glyphs
                    // of an earlier text. Each row is cleared when it is taken, and only the first
                    // lineCount rows are read.
                    if (im.textLines.size() <= i) im.textLines.resize(i + 1);
                    return im.textLines[i];
                };
                line(0).clear();
                for (char32_t cp : im.codePoints) {
                    if (cp == U'\n') {
                        // A line break always opens a row, so "a\n" has two lines, the second
                        // empty but still counted in the block's height.
                        line(lineCount++).clear();
                        continue;
                    }
                    // A character that the font does not find is left out and takes no width.
                    if (const FontAtlas::Glyph* g = font->Find(cp)) line(lineCount - 1).push_back(g);
                }
                const auto lines = std::span(im.textLines).first(lineCount);
                const float lineH = static_cast<float>(font->lineHeight());
                // Centres the block on the object's position. Two lines of 60 pixels put the tops
                // at 60 and 0, so the text reaches from 60 down to -60.
                const float blockTop = 0.5f * lineH * static_cast<float>(lines.size());
                for (size_t li = 0; li < lines.size(); ++li) {
                    float widthPx = 0.0f;
                    for (const auto* g : lines[li]) widthPx += static_cast<float>(g->advance);
                    float x = text.alignment == TextMesh::Alignment::Left     ? 0.0f
                              : text.alignment == TextMesh::Alignment::Center ? -0.5f * widthPx
                                                                              : -widthPx;
                    const float top = blockTop - lineH * static_cast<float>(li);
                    for (const auto* g : lines[li]) {
                        // A glyph without width, such as a space, needs no quad but still moves x
                        // on by its advance.
                        if (g->width > 0) {
                            const uint32_t v0 = static_cast<uint32_t>(im.basicVertices.size());
                            const float x1 = x + static_cast<float>(g->width),
                                        bottom = top - static_cast<float>(g->height);
                            im.basicVertices.push_back(
                                {origin + right * x + up * bottom, {g->u0, g->v1}, text.color});
                            im.basicVertices.push_back(
                                {origin + right * x1 + up * bottom, {g->u1, g->v1}, text.color});
                            im.basicVertices.push_back(
                                {origin + right * x1 + up * top, {g->u1, g->v0}, text.color});
                            im.basicVertices.push_back(
                                {origin + right * x + up * top, {g->u0, g->v0}, text.color});
                            im.basicIndices.insert(im.basicIndices.end(),
                                                   {v0, v0 + 1, v0 + 2, v0, v0 + 2, v0 + 3});
                            ++_stats.glyphs;
                        }
                        x += static_cast<float>(g->advance);
                    }
                }
            });
        }
        if (!im.basicIndices.empty()) {
            // Bound before the index data is sent, because the element buffer binding belongs to
            // the vertex array and the indices would otherwise go to another one.
            glBindVertexArray(im.basicVao);
            glBindBuffer(GL_ARRAY_BUFFER, im.basicVbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(im.basicVertices.size() * sizeof(BasicVertex)),
                         im.basicVertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(im.basicIndices.size() * sizeof(uint32_t)),
                         im.basicIndices.data(), GL_STREAM_DRAW);
            im.basicProgram.Use();
            im.basicProgram.Set("uMatrix", viewProj);
            im.basicProgram.Set("uTexture", 0);
            glActiveTexture(GL_TEXTURE0);
            // The depth test is still on, so meshes in front hide lines and text, while these
            // write no depth themselves.
            SetBlend(Material::Blend::Alpha);
            if (lineIndexCount > 0) {
                glBindTexture(GL_TEXTURE_2D, im.whiteTexture);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(lineIndexCount), GL_UNSIGNED_INT, nullptr);
                ++_stats.drawCalls;
            }
            if (im.basicIndices.size() > lineIndexCount && font) {
                // Asked for after the layout, so a version changed while glyphs were looked up is
                // sent before it is drawn.
                glBindTexture(GL_TEXTURE_2D, im.Texture(im.fontTexture, font->width(), font->height(),
                                                        font->version(), font->rgba().data()));
                // The last argument is a byte offset into the index buffer: after 12 line indices
                // the text starts at byte 48.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(im.basicIndices.size() - lineIndexCount),
                               GL_UNSIGNED_INT, reinterpret_cast<void*>(lineIndexCount * sizeof(uint32_t)));
                ++_stats.drawCalls;
            }
            SetBlend(Material::Blend::Opaque);
        }

        // ---- Particles: every live particle of every system, one instanced draw.
        im.particleData.clear();
        // Particles carry their own position, size and colour and share the rest, so all systems
        // fit in one draw.
        registry.particleSystems.ForEach([&](ParticleSystem& ps) {
            for (const ParticleSystem::Particle& p : ps.particles()) {
                im.particleData.push_back({Vec4(p.position, p.size), p.color});
            }
        });
        if (!im.particleData.empty()) {
            glBindVertexArray(im.particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, im.particleBuffer);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(im.particleData.size() * sizeof(ParticleInstance)),
                         im.particleData.data(), GL_STREAM_DRAW);
            im.particleProgram.Use();
            im.particleProgram.Set("uViewProj", viewProj);
            im.particleProgram.Set("uCameraRight", camRight);
            im.particleProgram.Set("uCameraUp", camUp);
            SetBlend(Material::Blend::Alpha);
            // Four corners as a fan make the quad, repeated once per particle.
            glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(im.particleData.size()));
            SetBlend(Material::Blend::Opaque);
            ++_stats.drawCalls;
            _stats.particles = static_cast<int>(im.particleData.size());
        }
    }

    // ---- UI overlay in window pixels.
    if (_uiSource) {
        // The list is held by reference while its data is uploaded and drawn, so the source must
        // keep it alive and unchanged until the frame is done.
        const UiDrawList& list = _uiSource();
        if (!list.commands.empty() && !list.indices.empty()) {
            for (const UiTexture& t : list.textures) {
                assert(t.id != 0 && "UiTexture id 0 is the built-in white texture: give atlases ids from 1");
                // Four bytes per pixel are required, so a 256 by 256 texture needs 262144 bytes;
                // fewer would let GL read past the end. The product is formed in size_t so that
                // large sizes do not overflow an int.
                if (!t.rgba || t.w <= 0 || t.h <= 0 || t.rgba->size() < static_cast<size_t>(t.w) * t.h * 4) {
                    Log::Warn("UI texture {} ({}x{}) has no or too few pixels; it is not drawn", t.id, t.w,
                              t.h);
                    continue;
                }
                im.Texture(im.uiTextures[t.id], t.w, t.h, t.version, t.rgba->data());
            }
            // The UI covers the scene in the order of its commands, whatever depth the meshes left
            // behind.
            glDisable(GL_DEPTH_TEST);
            SetBlend(Material::Blend::Alpha);
            glBindVertexArray(im.uiVao);
            glBindBuffer(GL_ARRAY_BUFFER, im.uiVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                         list.vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                         GL_STREAM_DRAW);
            im.basicProgram.Use();
            // Maps window pixels with (0, 0) at the bottom left and y upwards, the same origin
            // glScissor uses, so positions and scissor boxes agree.
            im.basicProgram.Set(
                "uMatrix", glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f));
            im.basicProgram.Set("uTexture", 0);
            glActiveTexture(GL_TEXTURE0);
            for (const UiDrawCommand& cmd : list.commands) {
                if (cmd.indexCount == 0) continue;
                // Added as size_t, since a 32-bit sum could wrap around and pass the test.
                if (static_cast<size_t>(cmd.firstIndex) + cmd.indexCount > list.indices.size()) {
                    Log::Warn("UI draw command past the end of the index list ({} + {} > {}); skipped",
                              cmd.firstIndex, cmd.indexCount, list.indices.size());
                    continue;
                }
                // Texture 0 and any id that has not been uploaded use the white texture.
                GLuint tex = im.whiteTexture;
                if (cmd.texture != 0) {
                    auto it = im.uiTextures.find(cmd.texture);
                    if (it != im.uiTextures.end()) tex = it->second.id;
                }
                glBindTexture(GL_TEXTURE_2D, tex);
                if (cmd.scissor) {
                    glEnable(GL_SCISSOR_TEST);
                    // GL rejects a negative width or height, so such a box becomes empty and
                    // nothing shows through it.
                    glScissor(cmd.sx, cmd.sy, std::max(0, cmd.sw), std::max(0, cmd.sh));
                } else {
                    // The previous command may have left its box on.
                    glDisable(GL_SCISSOR_TEST);
                }
                glDrawElements(
                    GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
                ++_stats.drawCalls;
                ++_stats.uiCommands;
            }
            glDisable(GL_SCISSOR_TEST);
            SetBlend(Material::Blend::Opaque);
        }
    }
    glBindVertexArray(0);
    // glGetError hands out one recorded error per call, so it is asked until none is left;
    // leftovers would be blamed on the next frame. All are counted, but only the first is logged.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (_stats.glErrors++ == 0) Log::Warn("GL error 0x{:04X} while drawing a frame", error);
    }
}

// Returns the frame as RGBA bytes, bottom row first as GL stores it; 1280 by 720 gives 3686400
// bytes. Read before the buffers are swapped, as the back buffer is undefined afterwards.
std::vector<uint8_t> Renderer::ReadPixels() const {
    const int w = width(), h = height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // Rows are packed without padding, to match the size reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Gives one pixel as values from 0 to 1, with y counted from the bottom of the window; a byte of
// 128 becomes about 0.502.
Vec4 Renderer::ReadPixel(int x, int y) const {
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

Result<void> Renderer::SaveScreenshot(const std::filesystem::path& path) {
    // Draws afresh, since the back buffer need not hold the last frame once it has been shown.
    // Without a scene, whatever is in the buffer is saved.
    if (Engine::HasCurrent() && Engine::Current().HasScene()) RenderScene(Engine::Current().scene());
    return WritePng(path, width(), height(), ReadPixels(), true);
}

}  // namespace engine
