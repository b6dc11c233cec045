/*
 * Drives the frame and replaces scenes. Tick advances the clocks, runs the fixed steps, then takes
 * hooks, scene updates and routines through their phases in a set order. Scene requests made
 * during a frame are only recorded; ProcessSceneRequests acts on them near its end, and both it
 * and LoadSceneNow go through SwitchScene. Background preparation runs on a worker thread that
 * shares just a progress value and a finished flag with the game thread. The free functions at the
 * end reach the scene through the one live Engine or through the object they are given.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Set by the constructor and cleared by the destructor; it owns nothing.
Engine* g_current = nullptr;
}

Engine::Engine() {
    assert(!g_current && "Only one engine::Engine may exist at a time: destroy the previous one first");
    g_current = this;
}

Engine::~Engine() {
    // Destroying a joinable std::thread ends the program, so the worker is joined first, which
    // waits for a running preparation to finish. g_current is cleared last, so code run by the
    // teardown can still use Engine::Current().
    if (_async && _async->worker.joinable()) _async->worker.join();
    if (_scene) _scene->Teardown();
    _routines.StopEverything();
    _scene.reset();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "No engine::Engine exists: create one (the app or the test fixture) first");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

Scene& Engine::scene() {
    assert(_scene && "No scene is loaded: call LoadSceneNow or LoadScene first");
    return *_scene;
}

void Engine::AddHooks(FrameHooks& hooks) {
    // The pointer is not owned: a hook must be removed before it is destroyed. Adding it twice
    // calls it twice per phase, while RemoveHooks drops both entries.
    _hooks.push_back(&hooks);
}

void Engine::RemoveHooks(FrameHooks& hooks) {
    std::erase(_hooks, &hooks);
}

void Engine::Tick(float realDeltaSeconds) {
    assert(!_inTick && "Engine::Tick called from inside a frame");
    _inTick = true;
    TimeState& t = _time;
    // Negative input counts as 0 and a long stall as maximumDeltaTime. The unscaled clock advances
    // by this clamped value too; with a timeScale of 0 it keeps going while game time stands
    // still.
    t.unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;

    FrameProfile* profile = FrameProfile::Current();
    if (profile) profile->CountFrame();
    // Runs one phase: the registered hooks in the order they were added, then the scene's
    // services. Timing is taken only when a profile exists.
    auto forHooks = [this, profile](const char* phase, auto call) {
        auto run = [&](FrameHooks& h) {
            if (!profile) return call(h);
            const auto start = FrameProfile::Clock::now();
            call(h);
            profile->Add(phase, typeid(h).name(), FrameProfile::Since(start));
        };
        // Walked by index with the size read again each time, so a hook may register another one,
        // which is then called in this same pass.
        for (size_t i = 0; i < _hooks.size(); ++i) run(*_hooks[i]);
        if (_scene) {
            // By index: a hook may create a service (a first Service<T>()), which grows the list under
            // the walk; the new one is called in this same pass.
            const std::vector<SceneService*>& services = _scene->services();
            for (size_t i = 0; i < services.size(); ++i) run(*services[i]);
        }
    };

    if (_scene) _scene->MergePending();

    // 1. Fixed steps, as many as the game time of this frame calls for.
    _fixedAccumulator += t.deltaTime;
    const double step = t.fixedDeltaTime;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next frame.
    // The small tolerance keeps rounding from delaying a step that is due. fixedDeltaTime must be
    // above 0, or the loop would not end.
    while (_scene && _fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        _scene->RunFixedUpdate();
        forHooks("hook FixedStep", [](FrameHooks& h) { h.FixedStep(); });
        t.inFixedStep = false;
    }

    // 2. Input.
    forHooks("hook BeginFrame", [](FrameHooks& h) { h.BeginFrame(); });

    if (_scene) {
        // 3. Start, then Update.
        _scene->MergePending();
        _scene->RunStartAndUpdate();
        // 4. Routines.
        {
            FrameProfile::Scope timed("frame", "routines");
            _routines.ResumeFrame(t.frameCount, t.time, t.unscaledTime);
        }
        // 5. LateUpdate, then engine work that follows it.
        _scene->RunLateUpdate();
    }
    forHooks("hook AfterLateUpdate", [](FrameHooks& h) { h.AfterLateUpdate(); });
    // 6. Render.
    forHooks("hook Render", [](FrameHooks& h) { h.Render(); });
    // 7. End of frame.
    {
        FrameProfile::Scope timed("frame", "routines at the end of the frame");
        _routines.ResumeEndOfFrame(t.frameCount);
    }
    // 8. Deferred destruction, then scene changes.
    if (_scene) {
        FrameProfile::Scope timed("frame", "deferred destruction");
        _scene->ProcessDestruction(t.time);
    }
    // Switching before the EndFrame phase means that phase already reaches the services of the new
    // scene.
    ProcessSceneRequests();
    forHooks("hook EndFrame", [](FrameHooks& h) { h.EndFrame(); });
    // Cleared last, so Tick and LoadSceneNow still assert when called from an EndFrame hook.
    _inTick = false;
}

void Engine::RegisterScene(SceneDefinition definition) {
    assert(definition.build && "SceneDefinition needs a build function");
    // Copied because the definition is moved into the map under this same name. Registering a name
    // again replaces the earlier definition.
    std::string name = definition.name;
    _definitions[name] = std::move(definition);
}

bool Engine::HasSceneDefinition(const std::string& name) const {
    return _definitions.count(name) != 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasSceneDefinition(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
        return;
    }
    // Only the name is kept, so the last valid request in a frame wins.
    _requestedScene = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    assert(!_inTick && "LoadSceneNow from inside a frame: use LoadScene, which switches at the end of it");
    auto it = _definitions.find(name);
    assert(it != _definitions.end() && "LoadSceneNow: scene not registered; call RegisterScene first");
    SwitchScene(it->second);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    auto it = _definitions.find(name);
    if (it == _definitions.end()) {
        Log::Error("Scene '{}' couldn't be loaded because it is not registered", name);
        // Marked done at once, so a caller polling isDone() doesn't wait forever on an unknown
        // name.
        op->_done = true;
        return op;
    }
    if (_async) {
        Log::Warn("Scene '{}' requested while another background load runs; it follows that one", name);
        if (_async->worker.joinable()) _async->worker.join();
    }
    _async = std::make_unique<AsyncLoad>();
    _async->operation = op;
    // The pointer stays good while more scenes are registered: unordered_map doesn't move its
    // elements when it grows, and nothing erases them.
    _async->definition = &it->second;
    _async->progress = std::make_shared<LoadProgress>();
    _async->prepared = std::make_shared<std::atomic<bool>>(false);
    if (it->second.prepare) {
        // The worker gets its own copies of the function and shared pointers and touches no Engine
        // member. The flag is stored after `prepare` returns, so a game thread that sees it set
        // also sees what `prepare` wrote.
        auto prepare = it->second.prepare;
        auto progress = _async->progress;
        auto prepared = _async->prepared;
        _async->worker = std::thread([prepare, progress, prepared] {
            prepare(*progress);
            prepared->store(true);
        });
    } else {
        _async->prepared->store(true);
    }
    return op;
}

void Engine::ProcessSceneRequests() {
    if (!_requestedScene.empty()) {
        // Taken out before the switch, so a LoadScene call made while the new scene is built stays
        // recorded for a later pass. The clear is needed because a moved-from string has
        // unspecified contents.
        const std::string name = std::move(_requestedScene);
        _requestedScene.clear();
        SwitchScene(_definitions.at(name));
    }
    if (_async) {
        AsyncOperation& op = *_async->operation;
        const bool prepared = _async->prepared->load();
        // Preparation fills 0..0.9; the last tenth is the switch itself.
        constexpr float kPreparedProgress = 0.9f;
        // A reported fraction of 0.5 shows as 0.45.
        op._progress = prepared ? kPreparedProgress
                                : kPreparedProgress * std::clamp(_async->progress->Fraction(), 0.0f, 1.0f);
        if (prepared && op.allowSceneActivation) {
            if (_async->worker.joinable()) _async->worker.join();
            // Moved out of _async first, so a LoadSceneAsync call made while building or from a
            // handler starts a fresh load and doesn't disturb this one.
            auto load = std::move(_async);
            SwitchScene(*load->definition);
            load->operation->_progress = 1.0f;
            load->operation->_done = true;
            load->operation->completed.Invoke();
        }
    }
}

void Engine::SwitchScene(const SceneDefinition& definition) {
    if (_scene) {
        _scene->Teardown();
        _scene.reset();
    }
    // Stored before `build` runs, because CreateGameObject and Instantiate find the scene through
    // the Engine.
    _scene = std::make_unique<Scene>(definition.name);
    {
        // The inner block closes the batch before sceneLoaded is raised, so its handlers meet a
        // finished scene.
        Scene::ConstructionScope batch(*_scene);
        definition.build(*_scene);
    }
    Log::Debug("Scene '{}' loaded with {} objects", definition.name, _scene->ObjectCount());
    sceneLoaded.Invoke(definition.name);
}

// ---- Free functions ---------------------------------------------------------------------------------

GameObject& CreateGameObject(std::string name, Transform* parent) {
    return Engine::Current().scene().CreateObject(std::move(name), parent);
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Scene& scene = Engine::Current().scene();
    Scene::ConstructionScope batch(scene);
    GameObject& root = scene.CreateObject(prefab.name + "(Clone)", parent);
    if (prefab.build) prefab.build(root);
    return root;
}

GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    Scene& scene = Engine::Current().scene();
    Scene::ConstructionScope batch(scene);
    GameObject& root = scene.CreateObject(prefab.name + "(Clone)", parent);
    // Placed before `build` runs, so the builder already sees the final position and rotation.
    root.transform().SetPositionAndRotation(position, rotation);
    if (prefab.build) prefab.build(root);
    return root;
}

void Destroy(GameObject& object) {
    object.scene().Destroy(object);
}

void Destroy(Component& component) {
    component.gameObject().scene().Destroy(component);
}

void Destroy(GameObject& object, float delaySeconds) {
    // The delay becomes a deadline in game time: 2.5 seconds asked for at 10 gives 12.5. It
    // doesn't come closer while timeScale is 0.
    object.scene().DestroyAfter(object, Engine::Current().time().time + delaySeconds);
}

}  // namespace engine
