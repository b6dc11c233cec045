/*
 * Runs a tutorial and remembers that it ended. Play starts Run, which awaits the derived
 * TutorialProcess and then stores the flag. The process brackets its work with BeginGuiding and
 * EndGuiding, and each pointed-at control with BlockTouch and StartHandMover, undone by
 * UnBlockTouch and StopHandMover. The hand moves in a coroutine of its own, which reads _hand and
 * _pointedAt every frame.
 */
#include "game/Tutorial/TutorialBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/Fernwick/GameResources/BoolPrefs.h"
#include "game/Tutorial/TutorialHand.h"
#include "game/_UI/PanelPopUpManager/ScreenPanelManager.h"

namespace ui = engine::ui;

namespace {
// An object counts as below itself, so a Selectable on `only` itself stays usable too.
bool IsBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}
}  // namespace

void TutorialBase::Awake() {
    PrefsKey = gameObject().name();
}

bool TutorialBase::IsDone() const {
    return Fernwick::BoolPrefs::GetBool(PrefsKey, false);
}

void TutorialBase::SetIsDone(bool done) {
    Fernwick::BoolPrefs::SetBool(PrefsKey, done);
}

void TutorialBase::Play(std::function<void()> done) {
    if (IsDone()) {
        if (done) done();
        return;
    }
    StartCoroutine(Run(std::move(done)));
}

engine::Routine TutorialBase::Run(std::function<void()> done) {
    _running = true;
    co_await TutorialProcess();
    _running = false;
    // Any return from TutorialProcess counts as done, an early co_return included. The flag is
    // stored before `done` runs.
    SetIsDone(true);
    if (done) done();
}

void TutorialBase::BeginGuiding() {
    engine::Log::Debug("gettingcalled");
    _guiding = true;
    if (ScreenPanelManager* screen = ScreenPanelManager::Instance()) screen->BlockTouch(true);
}

void TutorialBase::EndGuiding() {
    _guiding = false;
    if (ScreenPanelManager* screen = ScreenPanelManager::Instance()) screen->BlockTouch(false);
}

void TutorialBase::BlockTouch(engine::GameObject& targetObject, engine::GameObject* only) {
    if (ScreenPanelManager* screen = ScreenPanelManager::Instance()) {
        screen->BlockTouch(true);
        screen->CoverScreen(true);
        screen->AddComponents(targetObject);
    } else {
        engine::Log::Error("Tutorial '{}' needs a ScreenPanelManager in the scene to block touches",
                           PrefsKey);
    }
    if (!only) return;
    for (ui::Selectable* control : targetObject.GetComponentsInChildren<ui::Selectable>(true)) {
        if (IsBelow(control->gameObject(), *only)) continue;
        // The old state is kept because a control may already have been off; UnBlockTouch must not
        // switch that one on. Pair the calls: a second BlockTouch over the same controls would
        // record them as off.
        _silenced.push_back({engine::Ref<ui::Selectable>(*control), control->interactable});
        control->interactable = false;
    }
}

void TutorialBase::UnBlockTouch(engine::GameObject& targetObject) {
    if (ScreenPanelManager* screen = ScreenPanelManager::Instance()) {
        screen->BlockTouch(false);
        screen->CoverScreen(false);
        if (screen->haveKey(targetObject)) screen->RemoveComponents(targetObject);
    }
    for (const Silenced& s : _silenced) {
        if (ui::Selectable* control = s.control.Get()) control->interactable = s.wasInteractable;
    }
    _silenced.clear();
}

void TutorialBase::StartHandMover(TutorialHand& hand, engine::GameObject& target) {
    // An earlier mover is stopped first, so two never pull the hand at once.
    StopCoroutine(_handMover);
    _hand = hand;
    _pointedAt = target;
    _handMover = StartCoroutine(HandMover());
}

void TutorialBase::StopHandMover() {
    StopCoroutine(_handMover);
    _handMover = {};
    // With this empty, PointedAt and Hand both answer nullptr, though _hand keeps its value.
    _pointedAt.Reset();
}

engine::Routine TutorialBase::HandMover() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        TutorialHand* hand = _hand.Get();
        engine::GameObject* target = _pointedAt.Get();
        // A missing hand or target only skips the frame; the loop runs until the coroutine is
        // stopped.
        if (!hand || !target) continue;
        auto* handRect = hand->GetComponent<ui::RectTransform>();
        auto* targetRect = target->GetComponent<ui::RectTransform>();
        ui::RectTransform* parent = handRect ? handRect->parentRect() : nullptr;
        if (!targetRect || !parent) continue;
        // The target's centre goes through screen space because it and the hand may have different
        // parents.
        const auto goal = parent->ScreenToLocal(targetRect->ScreenRect().center());
        if (!goal) continue;
        // The hand hangs on its parent's pivot, so the parent's rect space is its anchored space.
        handRect->anchorMin = handRect->anchorMax = parent->pivot;
        // A frame of 0.016 s covers 0.16 of the remaining distance, so 100 units become 84. The
        // clamp stops a frame longer than 0.1 s from overshooting.
        const float step = std::clamp(engine::Time::deltaTime() * kHandSpeed, 0.0f, 1.0f);
        handRect->anchoredPosition += (*goal - handRect->anchoredPosition) * step;
        if (glm::length(*goal - handRect->anchoredPosition) <= kTapDistance) {
            hand->HandClick();
        } else {
            hand->HandStop();
        }
    }
}
