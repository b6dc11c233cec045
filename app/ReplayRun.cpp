/*
 * Replays a recorded run and reports the first digest that differs. RunReplay refuses a file it
 * cannot use or content with another hash, then installs a temporary save, seeds the random
 * numbers, loads the content and builds an engine with the recorded options. Each pass of its loop
 * feeds one frame's recorded events into a tick, repeats the bot's scene load and compares the
 * digest if one was taken there. Two cursors walk the sorted inputs and checks in step with the
 * frame number, so nothing is searched.
 */
#include "app/ReplayRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/FocusPause.h"
#include "app/ReplayFile.h"
#include "engine/core/Core.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/Data/GameData.h"
#include "game/Fernwick/Setting/Setting.h"
#include "game/Scenes/GameScenes.h"

namespace hordeway {

namespace {

// The replay file itself is at fault: it does not load, or it starts in a chapter the content
// lacks.
constexpr int kBadFile = 2;
// A digest differs, or the replay could not be set up: other or unreadable content, or no
// temporary save.
constexpr int kDiffers = 1;

/// The replay's own save: a fresh folder filled with the recorded one, removed afterwards.
class ThrowawayProfile {
  public:
    // mkdtemp replaces the X's in place, so it needs a writable buffer. On failure `_path` stays
    // empty, which Open reports and the destructor skips.
    ThrowawayProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hordeway-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    // The order matters: Prefs lets go of the store before it is destroyed, and the store is gone
    // before its folder is deleted. The error_code overload keeps a failed removal from throwing
    // out of a destructor.
    ~ThrowawayProfile() {
        engine::Prefs::SetStore(nullptr);
        _store.reset();
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ThrowawayProfile(const ThrowawayProfile&) = delete;
    ThrowawayProfile& operator=(const ThrowawayProfile&) = delete;

    engine::Result<void> Open(const Replay& replay) {
        if (_path.empty())
            return engine::Fail("cannot make a folder for the replay's save in the temp folder");
        auto opened = engine::PrefStore::Open(_path);
        if (!opened) return engine::Fail(opened.error());
        _store = std::move(opened).value();
        for (const auto& [key, value] : replay.profile) {
            // Each value goes back through the setter of its own type, so an int is not restored
            // as a float or a string.
            if (const auto* i = std::get_if<int32_t>(&value)) {
                _store->SetInt(key, *i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                _store->SetFloat(key, *f);
            } else {
                _store->SetString(key, std::get<std::string>(value));
            }
        }
        // From here on Prefs works on the temporary store, already filled; this has to happen
        // before the saved switches are loaded.
        engine::Prefs::SetStore(_store.get());
        return {};
    }

  private:
    std::filesystem::path _path;
    std::unique_ptr<engine::PrefStore> _store;
};

}  // namespace

int RunReplay(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
              uint64_t maxFrames) {
    const std::string name = file.string();
    auto loaded = LoadReplay(file);
    if (!loaded) {
        std::fprintf(stderr, "hordeway: %s\n", loaded.error().c_str());
        return kBadFile;
    }
    const Replay& replay = loaded.value();

    auto hash = ContentHash(contentRoot);
    if (!hash) {
        std::fprintf(stderr, "hordeway: %s\n", hash.error().c_str());
        return kDiffers;
    }
    // Checked before simulating, because changed content would otherwise show up as a differing
    // digest with no hint of the cause.
    if (hash.value() != replay.contentHash) {
        std::fprintf(
            stderr,
            "hordeway: replay %s was recorded on other content (%s; the content folder %s is %s now): "
            "after a deliberate change, record it again (scripts/rerecord-replays.sh)\n",
            name.c_str(), replay.contentHash.c_str(), contentRoot.string().c_str(), hash.value().c_str());
        return kDiffers;
    }

    // Declared before the game data and the engine, so it is destroyed after them and the store
    // outlasts both.
    ThrowawayProfile profile;
    if (auto opened = profile.Open(replay); !opened) {
        std::fprintf(stderr, "hordeway: replay %s: %s\n", name.c_str(), opened.error().c_str());
        return kDiffers;
    }
    // The same order as a run's start: saved switches, then the seed, then the content.
    Fernwick::Setting::LoadSwitches();
    engine::Random::SeedAll(replay.seed);
    auto data = GameData::Load(contentRoot);
    if (!data) {
        std::fprintf(stderr, "hordeway: the game's content is broken:\n%s\n", data.error().c_str());
        return kDiffers;
    }
    // Chapters are counted from 0: with 5 chapters, 4 is accepted and 5 refused. The hash has
    // already matched, so the file is blamed, not the content.
    if (replay.startChapter &&
        *replay.startChapter >= static_cast<int>(data.value()->chapters->chapters.size())) {
        std::fprintf(stderr, "hordeway: replay %s starts in chapter %d, which the content does not have\n",
                     name.c_str(), *replay.startChapter);
        return kBadFile;
    }

    engine::Engine engine;
    engine::InputSystem input;
    engine.AddHooks(input);
    FocusPause pause;
    engine.AddHooks(pause);
    // Set before the first scene loads, so that scene already sees the recorded size.
    input.SetScreenSize(replay.screen.first, replay.screen.second);
    GameSceneOptions sceneOptions;
    sceneOptions.developerTools = replay.developerTools;
    sceneOptions.animateModels = false;  // nobody watches a replay
    RegisterGameScenes(engine, *data.value(), sceneOptions);
    engine.LoadSceneNow(kMainMenuScene);
    // The main menu is loaded first even for a run that starts in a chapter; the chapter is
    // selected before the gameplay scene loads.
    if (replay.startChapter) {
        SelectChapter(*data.value(), *replay.startChapter);
        engine.LoadSceneNow(kGameplayScene);
    }

    size_t nextInput = 0;
    size_t nextCheck = 0;
    const ReplayFrame* current = nullptr;
    // Reads `current` by reference, so each tick gets the entry the loop has just picked, and no
    // events when there is none.
    input.SetFrameSource(
        [&] { return current ? engine::InputEvents{current->input} : engine::InputEvents{}; });
    uint64_t lastMatch = 0;
    int exitCode = 0;
    // A limit of 0 means the whole run, and one beyond the recording is cut to it: 500 on a
    // 200-frame replay runs 200.
    const uint64_t frames = maxFrames > 0 ? std::min(maxFrames, replay.frames) : replay.frames;
    for (uint64_t frame = 1; frame <= frames; ++frame) {
        // Relies on entries being sorted, one per frame. With entries at 3 and 7, frames 1 and 2
        // get null, 3 takes the first, 4 to 6 get null and 7 takes the second.
        current = nextInput < replay.inputs.size() && replay.inputs[nextInput].frame == frame
                      ? &replay.inputs[nextInput++]
                      : nullptr;
        // Size and focus are applied before the tick because they were recorded as already in
        // force during that frame.
        if (current && current->screen) input.SetScreenSize(current->screen->first, current->screen->second);
        if (current && current->focus) pause.OnFocusChanged(*current->focus);
        engine.Tick(current && current->delta ? *current->delta : replay.frameTime);
        // What the bot did at the end of the frame, the replay does right after it: nothing runs between.
        if (current && current->load) {
            if (current->load->chapter) SelectChapter(*data.value(), *current->load->chapter);
            engine.LoadScene(current->load->scene);
        }
        // Compared after the scene load, as the recorder takes its digest once the bot has
        // finished the frame.
        if (nextCheck < replay.checks.size() && replay.checks[nextCheck].frame == frame) {
            const StateDigest now = TakeStateDigest(*data.value());
            const StateDigest& recorded = replay.checks[nextCheck].digest;
            ++nextCheck;
            if (!(now == recorded)) {
                // Narrows down where the runs parted: a match at frame 600 and a difference at 660
                // put the first visible change in frames 601 to 660. Frames count from 1, so 0
                // means no match yet.
                const std::string since = lastMatch > 0
                                              ? "it still matched at frame " + std::to_string(lastMatch)
                                              : "no earlier check to match";
                std::fprintf(stderr,
                             "hordeway: replay %s differs at frame %llu (%s s of game time; %s): %s\n",
                             name.c_str(), static_cast<unsigned long long>(frame),
                             engine::FormatNumber(recorded.time, "0.##").c_str(), since.c_str(),
                             DescribeDifference(recorded, now).c_str());
                exitCode = kDiffers;
                // Stops at the first difference, since later ones may just follow from it.
                break;
            }
            lastMatch = frame;
        }
    }
    // The source refers to locals of this function and the engine outlives both hooks, so all
    // three are detached before returning.
    input.SetFrameSource({});
    engine.RemoveHooks(pause);
    engine.RemoveHooks(input);
    if (exitCode == 0) {
        std::printf("replay %s matched: %llu frames, %zu checks, %s s of game time\n", name.c_str(),
                    static_cast<unsigned long long>(frames), nextCheck,
                    engine::FormatNumber(engine.time().time, "0.##").c_str());
    }
    return exitCode;
}

}  // namespace hordeway
