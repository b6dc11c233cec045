/*
 * Runs two separate things on one panel: a message whose visibility belongs to an animator, and a
 * countdown run by a coroutine. A message request sets a trigger and the label's text, and the
 * controller built at the end turns that trigger into one pass of the message clip before falling
 * back to idle. The state and trigger names are shared constants because the request and the
 * controller must agree on them.
 */
#include "game/_UI/Transitions/ToastPanel.h"

#include <algorithm>

#include "engine/anim/PropertyBindings.h"
#include "engine/anim/Tweens.h"
#include "engine/core/TextFormat.h"
#include "game/_UI/PanelPopUpManager/PanelClips.h"

namespace {
constexpr const char* kMessageState = "ToastMessage";
constexpr const char* kIdleState = "Idle";
constexpr const char* kPlayTrigger = "PlayToast";
}  // namespace

void ToastPanel::ShowNormalToasts(const std::string& txtMessage) {
    auto* label = txtNormalToastMessage.Get();
    auto* animator = normalToastAnim.Get();
    const bool playing = animator && animator->GetCurrentAnimatorStateInfo(0).IsName(kMessageState);
    if (playing && label && label->text == txtMessage) return;
    if (animator) animator->SetTrigger(kPlayTrigger);
    if (label) label->text = txtMessage;
}

void ToastPanel::StartTimer(float timer) {
    // The floor also keeps the divisor in Countdown above zero.
    if (timer < kMinTimer) return;
    StartCoroutine(Countdown(timer));
}

engine::Routine ToastPanel::Countdown(float timer) {
    if (auto* a = timerAnimation.Get()) a->Play("CounterPopUp");
    float t = 0.0f;
    while (t < timer) {
        co_await engine::WaitForEndOfFrame();
        // The clamp makes the last pass land exactly on timer, so the fill ends at 0, not below.
        t = std::clamp(t + engine::Time::deltaTime(), 0.0f, timer);
        // With timer 3 and t 1 the text value is 3 and the fill 0.67; the last pass gives 1 and 0.
        if (auto* counter = txtCounter.Get()) counter->text = engine::FormatNumber(timer - t + 1.0f, "0");
        if (auto* fill = filler.Get()) fill->fillAmount = 1.0f - t / timer;
    }
    if (auto* a = timerAnimation.Get()) a->Play("CounterClose");
}

engine::AnimatorControllerPtr MakeToastController(float messageSeconds) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "ToastPanel";
    controller->parameters = {engine::AnimatorParameter::Trigger(kPlayTrigger)};
    engine::AnimatorLayerDefinition layer;
    layer.name = "Base";
    layer.defaultState = kIdleState;
    engine::AnimatorStateDefinition idle;
    idle.name = kIdleState;
    // Alpha runs from 0 to 0, which keeps the message hidden while idle.
    idle.clip = engine::tween::Fade(kIdleState, 1.0f, 0.0f, 0.0f, engine::bind::CanvasGroupAlpha());
    engine::AnimatorStateDefinition message;
    message.name = kMessageState;
    message.clip = panel_clips::FlashMessage(kMessageState, messageSeconds);
    message.transitions = {
        {.destination = kIdleState, .hasExitTime = true, .exitTime = 1.0f, .duration = 0.0f}};
    layer.states = {idle, message};
    // From any state, so a different message restarts the toast from its start.
    layer.anyStateTransitions = {{.destination = kMessageState,
                                  .conditions = {engine::AnimatorCondition::If(kPlayTrigger)},
                                  .duration = 0.0f,
                                  .canTransitionToSelf = true}};
    controller->layers = {layer};
    return controller;
}
