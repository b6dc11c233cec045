#pragma once
// Where a frame's time goes, system by system: the engine's frame phases, each component type's hooks,
// each frame hook, and the inner steps of the physics and navigation services. Nothing is collected
// unless a profile is made current (the benchmarks do), so an ordinary frame pays one pointer test per
// measured place and never allocates for it.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FrameProfile {
  public:
    using Clock = std::chrono::steady_clock;

    struct Section {
        std::string group;  // "Update", "hook AfterLateUpdate", "nav", ...
        std::string name;   // a component or hook type, or a step of a service
        double ms = 0.0;
        uint64_t calls = 0;
    };

    /// The profile that collects, or null (the usual case).
    static FrameProfile* Current() { return s_current; }
    /// Makes `profile` the one that collects; null stops collecting.
    static void SetCurrent(FrameProfile* profile) { s_current = profile; }

    /// Adds time to the section (group, name). Both must outlive the profile: string literals or
    /// `typeid(...).name()`, which are compared by address.
    void Add(const char* group, const char* name, double ms);
    /// Frames the figures cover, counted by the engine for each frame it runs while this is current.
    void CountFrame() { ++_frames; }
    uint64_t frames() const { return _frames; }
    /// Every section with type names made readable, the most expensive first.
    std::vector<Section> Sections() const;
    void Clear();

    /// Times the enclosing block into (group, name) when a profile is current.
    class Scope {
      public:
        Scope(const char* group, const char* name) : _profile(s_current), _group(group), _name(name) {
            if (_profile) _start = Clock::now();
        }
        ~Scope() {
            if (_profile) _profile->Add(_group, _name, Since(_start));
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        FrameProfile* _profile;
        const char* _group;
        const char* _name;
        Clock::time_point _start{};
    };

    static double Since(Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

  private:
    struct Totals {
        double ms = 0.0;
        uint64_t calls = 0;
    };
    static inline FrameProfile* s_current = nullptr;
    std::map<std::pair<const char*, const char*>, Totals> _totals;
    uint64_t _frames = 0;
};

}  // namespace engine
