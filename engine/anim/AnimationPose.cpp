/*
 * Turns clips into channel values and writes them to objects. SampleClip fills the pose's entries
 * from a clip's tracks, BlendToward mixes another pose in, and Apply writes the result, so
 * transforms change only in that last step. Rest captures a channel the first time it is asked
 * for; asked only after Apply wrote the channel, it would hold an animated value instead of the
 * original one.
 */
#include "engine/anim/AnimationPose.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Properties match by name, not by pointer, so two clips that bind the same name on one object
// share a channel; a missing binding matches nothing.
bool SameChannel(const AnimationPose::Entry& a, const AnimationPose::Entry& b) {
    if (a.target != b.target || a.kind != b.kind) return false;
    if (a.kind != TrackTarget::Property) return true;
    return a.property && b.property && a.property->name == b.property->name;
}

GameObject* Resolve(ObjectId id) {
    return dynamic_cast<GameObject*>(ObjectRegistry::Resolve(id));
}

}  // namespace

GameObject* FindAnimatedPath(GameObject& root, std::string_view path) {
    Transform* at = &root.transform();
    while (!path.empty() && at) {
        // "Body/Turret" looks up "Body" here and goes round again with "Turret"; a null result
        // ends the walk and the function returns null.
        const size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at ? &at->gameObject() : nullptr;
}

Vec4 ReadAnimatedValue(TrackTarget kind, const PropertyBinding* property, const GameObject& object) {
    const Transform& t = object.transform();
    switch (kind) {
        case TrackTarget::LocalPosition:
            return Vec4(t.localPosition(), 0.0f);
        case TrackTarget::LocalEulerAngles:
            return Vec4(t.localEulerAngles(), 0.0f);
        case TrackTarget::LocalScale:
            return Vec4(t.localScale(), 0.0f);
        case TrackTarget::Property:
            return property && property->get ? property->get(object) : Vec4(0.0f);
    }
    return Vec4(0.0f);
}

Vec4 AnimationPose::Rest::Get(const Entry& key) {
    for (const Entry& e : _values)
        if (SameChannel(e, key)) return e.value;
    // First request for this channel: the value is read now and kept until Forget, even when the
    // object is gone and zero is stored.
    Entry captured = key;
    GameObject* object = Resolve(key.target);
    captured.value = object ? ReadAnimatedValue(key.kind, key.property, *object) : Vec4(0.0f);
    _values.push_back(captured);
    return captured.value;
}

void AnimationPose::Rest::ReportOnce(const std::string& message) {
    if (_reported.insert(message).second) Log::Error("{}", message);
}

AnimationPose::Entry* AnimationPose::Find(const Entry& key) {
    for (Entry& e : _entries)
        if (SameChannel(e, key)) return &e;
    return nullptr;
}

void AnimationPose::SampleClip(const AnimationClip& clip, float clipSeconds, GameObject& root, Rest& rest) {
    for (const AnimationTrack& track : clip.tracks) {
        if (!track.sample) continue;
        GameObject* target = track.path.empty() ? &root : FindAnimatedPath(root, track.path);
        if (!target) {
            rest.ReportOnce(fmt::format("{}: clip '{}' animates '{}', which is not below '{}'", rest.owner(),
                                        clip.name, track.path, root.name()));
            continue;
        }
        // The entry points at the track's own binding, so the clip has to outlive the entries
        // sampled from it.
        Entry e{target->Id(), track.target, track.target == TrackTarget::Property ? &track.property : nullptr,
                track.sample(clipSeconds)};
        if (track.additive) e.value += rest.Get(e);
        if (Entry* existing = Find(e)) {
            existing->value = e.value;  // a later track of the same channel wins
        } else {
            _entries.push_back(e);
        }
    }
}

void AnimationPose::BlendToward(const AnimationPose& other, float weight, Rest& rest, bool fadeOthersToRest) {
    if (weight <= 0.0f) return;
    // Own channels are blended before the loop below adds new ones; the other way round, those
    // would be blended twice. At weight 0.25 a value of 10 moving toward 20 becomes 12.5.
    for (Entry& mine : _entries) {
        bool found = false;
        for (const Entry& theirs : other._entries) {
            if (!SameChannel(mine, theirs)) continue;
            mine.value += (theirs.value - mine.value) * weight;
            found = true;
            break;
        }
        if (!found && fadeOthersToRest) mine.value += (rest.Get(mine) - mine.value) * weight;
    }
    for (const Entry& theirs : other._entries) {
        if (Find(theirs)) continue;
        Entry e = theirs;
        // This pose had no value here, so the blend starts at rest: rest 4, theirs 8 and weight
        // 0.5 give 6.
        const Vec4 from = rest.Get(theirs);
        e.value = from + (theirs.value - from) * weight;
        _entries.push_back(e);
    }
}

void AnimationPose::Apply(Rest& rest) const {
    for (const Entry& e : _entries) {
        GameObject* object = Resolve(e.target);
        if (!object || object->IsDestroyRequested()) continue;
        Transform& t = object->transform();
        switch (e.kind) {
            case TrackTarget::LocalPosition:
                t.SetLocalPosition(Vec3(e.value));
                break;
            case TrackTarget::LocalEulerAngles:
                t.SetLocalEulerAngles(Vec3(e.value));
                break;
            case TrackTarget::LocalScale:
                t.SetLocalScale(Vec3(e.value));
                break;
            case TrackTarget::Property:
                // A set that returns false found nothing to write to; that is reported once per
                // text and the remaining entries are still written.
                if (!e.property || !e.property->set || !e.property->set(*object, e.value)) {
                    rest.ReportOnce(fmt::format("{}: '{}' has no property '{}' to animate", rest.owner(),
                                                object->name(),
                                                e.property ? e.property->name : std::string("?")));
                }
                break;
        }
    }
}

}  // namespace engine
