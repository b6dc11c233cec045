#pragma once
// One first-run tutorial. It runs at most once per profile: when its process ends, a flag under its
// scene object's name is stored and later visits skip it; leaving the scene half-way stores nothing,
// so it runs again next time. While it guides, the screen is darkened and blocked except for the one
// control the hand points at.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Selectable.h"
#include "game/Tutorial/TutorialHand.h"

class TutorialBase : public engine::Component {
  public:
    /// How close (canvas units) the hand must be to its target to start tapping.
    static constexpr float kTapDistance = 10.0f;
    /// How fast the hand closes in: this fraction of the distance per second, per frame.
    static constexpr float kHandSpeed = 10.0f;
    /// The draw order the tutorials show the hand at.
    static constexpr int kHandLayer = 10;

    /// The flag's key: the scene object's name, taken when the component wakes.
    std::string PrefsKey;

    bool IsDone() const;
    void SetIsDone(bool done);
    /// Runs the tutorial unless it is done, then calls `done` (at once when it is done).
    void Play(std::function<void()> done);

    /// Blocks all touches, darkens the screen and lifts `targetObject` above the cover. With `only`,
    /// just that control (inside the target) answers; the target's other controls stay visible but dead.
    void BlockTouch(engine::GameObject& targetObject, engine::GameObject* only = nullptr);
    /// The reverse of BlockTouch.
    void UnBlockTouch(engine::GameObject& targetObject);

    bool IsRunning() const { return _running; }
    /// Past its waiting condition: the screen is the tutorial's.
    bool IsGuiding() const { return _guiding; }
    /// The control the hand is moving to or tapping, or nullptr.
    engine::GameObject* PointedAt() const { return _pointedAt.Get(); }
    /// The hand moving to PointedAt, or nullptr.
    TutorialHand* Hand() const { return _pointedAt ? _hand.Get() : nullptr; }

  protected:
    void Awake() override;
    virtual engine::Routine TutorialProcess() = 0;

    /// Takes the screen: the log line, all touches blocked.
    void BeginGuiding();
    /// Gives the screen back.
    void EndGuiding();
    /// Moves `hand`'s rect onto `target` every frame until StopHandMover, tapping once it is there.
    void StartHandMover(TutorialHand& hand, engine::GameObject& target);
    void StopHandMover();

  private:
    engine::Routine Run(std::function<void()> done);
    engine::Routine HandMover();

    bool _running = false;
    bool _guiding = false;
    engine::Ref<TutorialHand> _hand;
    engine::Ref<engine::GameObject> _pointedAt;
    engine::RoutineHandle _handMover;
    struct Silenced {
        engine::Ref<engine::ui::Selectable> control;
        bool wasInteractable = true;
    };
    std::vector<Silenced> _silenced;
};
