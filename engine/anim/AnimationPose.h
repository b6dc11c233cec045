#pragma once
// The values a player's clips produce in one evaluation, blended across states and layers, then written
// to the objects. Rest values (what an object looked like before any clip touched it) are kept per
// player, so additive tracks and partial weights blend from them.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

/// The object at a track's slash-separated `path` below `root` (empty: `root`), or null.
GameObject* FindAnimatedPath(GameObject& root, std::string_view path);
/// What `object` shows now on the channel a track drives (a rest value blends start from).
Vec4 ReadAnimatedValue(TrackTarget kind, const PropertyBinding* property, const GameObject& object);

class AnimationPose {
  public:
    struct Entry {
        ObjectId target;
        TrackTarget kind = TrackTarget::LocalPosition;
        const PropertyBinding* property = nullptr;  // valid for this evaluation (owned by a live clip)
        Vec4 value{0.0f};
    };

    /// Rest values of one player; `owner` names it in authoring errors ("Animator on X").
    class Rest {
      public:
        explicit Rest(std::string owner = {}) : _owner(std::move(owner)) {}
        void SetOwner(std::string owner) { _owner = std::move(owner); }
        const std::string& owner() const { return _owner; }
        Vec4 Get(const Entry& key);
        /// Logs `message` once per distinct text (authoring errors repeat every frame otherwise).
        void ReportOnce(const std::string& message);
        void Forget() { _values.clear(); }

      private:
        std::vector<Entry> _values;
        std::set<std::string> _reported;
        std::string _owner;
    };

    void Clear() { _entries.clear(); }
    bool empty() const { return _entries.empty(); }
    const std::vector<Entry>& entries() const { return _entries; }
    /// Samples every track of `clip` at `clipSeconds` (already wrapped) below `root`.
    void SampleClip(const AnimationClip& clip, float clipSeconds, GameObject& root, Rest& rest);
    /// Moves this pose toward `other` by `weight`. Channels only `other` has start from the rest value;
    /// channels only this pose has fade to the rest value when `fadeOthersToRest` (a crossfade), else stay
    /// (a layer that does not animate a channel leaves it to the layers below).
    void BlendToward(const AnimationPose& other, float weight, Rest& rest, bool fadeOthersToRest);
    /// Writes every value to its object (objects destroyed meanwhile are skipped).
    void Apply(Rest& rest) const;

  private:
    Entry* Find(const Entry& key);
    std::vector<Entry> _entries;
};

}  // namespace engine
