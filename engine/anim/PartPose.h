#pragma once
// A figure's moving parts as plain numbers instead of game objects: per part a local position, rotation
// and scale, each relative to its parent part or, for a top part, to the node of the figure. An Animator
// writes the channels its clips name by a part's path here (Animator::SetPartPose) and a MeshRenderer
// poses a jointed mesh from it (MeshRenderer::pose), so a crowd of limbed figures keeps no object, no
// transform and no hierarchy walk per limb.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

/// What every pose of one figure shares: the parts, by index (a jointed mesh's part order), each with
/// the slash-separated path its clips name it by and where it stands before any clip moves it. A part's
/// parent is the part whose path is the longest leading run of whole names of its own ("Hips" for
/// "Hips/LeftArm"); a part without one hangs from the figure's node.
class PartLayout {
  public:
    struct Part {
        std::string path;
        Vec3 position{0.0f};
        Quat rotation = glm::identity<Quat>();
        Vec3 scale{1.0f};
    };

    explicit PartLayout(std::vector<Part> parts);

    size_t size() const { return _parts.size(); }
    const Part& part(size_t i) const { return _parts[i]; }
    /// The part at `path`, or -1.
    int Find(std::string_view path) const;
    /// The parent part of part `i`, or -1 for the figure's node.
    int parent(size_t i) const { return _parents[i]; }

  private:
    friend class PartPose;
    std::vector<Part> _parts;
    std::vector<int> _parents;
    std::vector<int> _order;  // every part after its parent
};

class PartPose {
  public:
    /// Every part at its rest placement.
    explicit PartPose(std::shared_ptr<const PartLayout> layout);

    const PartLayout& layout() const { return *_layout; }
    size_t size() const { return _local.size(); }

    Vec3 localPosition(size_t i) const { return _local[i].position; }
    Quat localRotation(size_t i) const { return _local[i].rotation; }
    Vec3 localScale(size_t i) const { return _local[i].scale; }
    void SetLocalPosition(size_t i, Vec3 position) { _local[i].position = position; }
    void SetLocalRotation(size_t i, Quat rotation) { _local[i].rotation = rotation; }
    void SetLocalScale(size_t i, Vec3 scale) { _local[i].scale = scale; }
    /// Every part back at its rest placement.
    void Reset();
    /// Asks for the parts' memory ahead of writing or reading them (a crowd's pass does so a few
    /// figures early).
    void Prefetch() const {
        const char* p = reinterpret_cast<const char*>(_local.data());
        for (size_t line = 0; line < _local.size() * sizeof(Local); line += 64) __builtin_prefetch(p + line);
    }

    /// Part `i`'s placement relative to the figure's node, its parents' placements applied.
    Mat4 PartMatrix(size_t i) const;
    /// Every part's placement relative to the figure's node, by part index; `out` holds size() entries.
    void PartMatrices(std::span<Mat4> out) const;

  private:
    struct Local {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    Mat4 LocalMatrix(size_t i) const;

    std::shared_ptr<const PartLayout> _layout;
    std::vector<Local> _local;
};

}  // namespace engine
