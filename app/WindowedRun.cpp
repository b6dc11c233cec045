/*
 * Runs the game in a window from opening to shut-down. The window comes first, because the
 * renderer is built on it, then sound and rumble, then the focus hook; after the loop the hook,
 * rumble and sound are taken down again. A callback passed to the loop decides when to save the
 * screenshot and when to stop.
 */
#include "app/WindowedRun.h"

#include <optional>

#include "app/FocusPause.h"
#include "app/ScreenshotTrigger.h"
#include "engine/app/Window.h"
#include "engine/app/WindowLoop.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace hordeway {

engine::Result<WindowedOutcome> RunWindowed(engine::Engine& engine, const WindowedOptions& options,
                                            const std::function<bool()>& stop) {
    engine::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    auto window = engine::Window::Open(windowOptions);
    // Both early returns come before sound and rumble are opened, so they have nothing to close.
    if (!window) return engine::Fail("cannot open the game window: " + window.error() + " (try --headless)");
    auto renderer = engine::Renderer::Create(*window.value());
    if (!renderer) return engine::Fail("cannot start the renderer: " + renderer.error());
    renderer.value()->SetUiSource(engine::ui::MakeUiSource());
    // Sound and rumble only where a player can hear and feel them; neither ever stops the game.
    engine::AudioDevice::Open();
    engine::AudioClips::Preload();
    engine::Haptics::Open();

    FocusPause pause;
    engine.AddHooks(pause);
    // The handler refers to pause and options, which must both outlive the loop that delivers
    // focus changes.
    window.value()->focusChanged.Add(engine::Action<bool>([&pause, &options](bool focused) {
        pause.OnFocusChanged(focused);
        if (options.focusChanged) options.focusChanged(focused);
    }));

    const bool wantsShot = !options.screenshotFile.empty();
    bool shotTaken = false;
    std::optional<ScreenshotTrigger> trigger;
    // An empty or unknown name leaves the trigger unset, and the screenshot then goes by elapsed
    // time alone.
    if (auto event = ScreenshotTrigger::Parse(options.screenshotOn))
        trigger.emplace(*event, options.screenshotAfter);
    engine::Result<void> shot;
    WindowedOutcome outcome;
    outcome.frames = engine::WindowLoop::Run(engine, *window.value(), renderer.value().get(), [&] {
        const bool due =
            trigger ? trigger->Ready(engine) : engine.time().unscaledTime >= options.screenshotAfter;
        if (wantsShot && !shotTaken && due) {
            shot = renderer.value()->SaveScreenshot(options.screenshotFile);
            // Set even when saving failed: one attempt is made, and the loop ends either way.
            shotTaken = true;
            if (shot) engine::Log::Info("Screenshot written to {}", options.screenshotFile);
            return true;
        }
        // An empty stop function is allowed; calling it untested would throw.
        return stop && stop();
    });
    engine.RemoveHooks(pause);
    engine::Haptics::Close();
    engine::AudioDevice::Close();
    // Reported only now, so a failed screenshot goes through the same shut-down as a normal end.
    if (!shot) return engine::Fail(shot.error());
    return outcome;
}

}  // namespace hordeway
