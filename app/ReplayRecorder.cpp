/*
 * Builds a Replay while the game runs. BeginRecording fills in the starting state, the constructor
 * hooks OnInput into the input system, and from then on the callbacks append to one shared Replay:
 * OnInput, OnFocusChanged and OnSceneLoaded to its frame entries, EndFrame to its digests. Entries
 * are keyed by the engine's frame count and must arrive in ascending order. Finish unhooks the
 * observer, adds a closing digest and moves the Replay out, so it is called once, last.
 */
#include "app/ReplayRecorder.h"

#include <bit>
#include <cmath>

#include "app/HeadlessLoop.h"
#include "engine/core/Engine.h"

namespace hordeway {

namespace {
uint64_t CurrentFrame() {
    return engine::Engine::Current().time().frameCount;
}
}  // namespace

engine::Result<Replay> BeginRecording(const std::filesystem::path& file, uint64_t seed,
                                      const std::filesystem::path& contentRoot,
                                      const engine::PrefStore& store, bool developerTools,
                                      std::optional<int> startChapter) {
    if (auto writable = CheckReplayWritable(file); !writable) return engine::Fail(writable.error());
    auto hash = ContentHash(contentRoot);
    if (!hash) return engine::Fail(hash.error());
    Replay replay;
    replay.seed = seed;
    replay.contentHash = hash.value();
    replay.frameTime = HeadlessLoop::kFrameTime;
    replay.developerTools = developerTools;
    replay.startChapter = startChapter;
    replay.profile = store.Snapshot();
    return replay;
}

ReplayRecorder::ReplayRecorder(GameData& data, engine::InputSystem& input, Replay start)
    : _data(data), _input(input), _replay(std::move(start)) {
    // The starting size is read here, before the first frame; later frames store a size only when
    // it differs from the previous one.
    _replay.screen = {_input.screenWidth(), _input.screenHeight()};
    _screen = _replay.screen;
    _input.SetFrameObserver([this](const engine::InputEvents& events) { OnInput(events); });
}

ReplayRecorder::~ReplayRecorder() {
    // The observer captures `this`, so it must be gone before the object is; `_input` has to
    // outlive the recorder.
    if (_observing) _input.SetFrameObserver({});
}

// Looks at the last entry alone, which keeps one entry per frame as long as frame numbers never go
// back. A focus change after frame 7 opens entry 8, and OnInput in frame 8 fills in that same
// entry. The reference lasts until the next entry is added.
ReplayFrame& ReplayRecorder::Frame(uint64_t frame) {
    if (_replay.inputs.empty() || _replay.inputs.back().frame != frame) _replay.inputs.push_back({});
    _replay.inputs.back().frame = frame;
    return _replay.inputs.back();
}

void ReplayRecorder::OnInput(const engine::InputEvents& events) {
    // Input is sampled once per frame, after the frame's time was taken: both belong to this frame.
    const uint64_t frame = CurrentFrame();
    const float delta = engine::Engine::Current().time().unscaledDeltaTime;
    const std::pair<int, int> screen{_input.screenWidth(), _input.screenHeight()};
    // Compared bit for bit: a tolerance would drop tiny differences that add up in the replay.
    const bool nominal = std::bit_cast<uint32_t>(delta) == std::bit_cast<uint32_t>(_replay.frameTime);
    if (events.events.empty() && nominal && screen == _screen) return;
    ReplayFrame& f = Frame(frame);
    if (!nominal) f.delta = delta;
    if (screen != _screen) f.screen = screen;
    _screen = screen;
    f.input.insert(f.input.end(), events.events.begin(), events.events.end());
}

void ReplayRecorder::OnFocusChanged(bool focused) {
    Frame(CurrentFrame() + 1).focus = focused;
}

void ReplayRecorder::OnSceneLoaded(const std::string& scene, std::optional<int> chapter) {
    Frame(CurrentFrame()).load = ReplaySceneLoad{scene, chapter};
}

void ReplayRecorder::EndFrame() {
    // One digest on entering a new second: going from 2.98 to 3.01 takes one, and a jump from 2.9
    // to 5.1 also takes one. Second 0 takes none.
    const long long second = static_cast<long long>(std::floor(engine::Engine::Current().time().time));
    if (second <= _lastSecond) return;
    _lastSecond = second;
    _replay.checks.push_back({CurrentFrame(), TakeStateDigest(_data)});
}

Replay ReplayRecorder::Finish() {
    if (_observing) _input.SetFrameObserver({});
    _observing = false;
    _replay.frames = CurrentFrame();
    // Skipped when EndFrame already took this frame's digest, since the replay compares one check
    // per frame.
    if (_replay.frames > 0 && (_replay.checks.empty() || _replay.checks.back().frame != _replay.frames))
        _replay.checks.push_back({_replay.frames, TakeStateDigest(_data)});
    // A focus change after the last frame reached nothing.
    while (!_replay.inputs.empty() && _replay.inputs.back().frame > _replay.frames) _replay.inputs.pop_back();
    return std::move(_replay);
}

}  // namespace hordeway
