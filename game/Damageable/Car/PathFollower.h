#pragma once
// Travels a Bezier path of its own at a fixed speed, once, independent of the waves; `canMove` holds it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/path/PathCreator.h"

class PathFollower : public engine::Component {
  public:
    /// Turned to the path's rotation as it goes.
    engine::Ref<engine::GameObject> graphics;
    engine::Ref<engine::PathCreator> path;
    /// Path units per second.
    float moveSpeed = 1.0f;
    bool canMove = true;

    /// True once the end was reached.
    bool finished() const { return _finished; }

  protected:
    void Start() override;

  private:
    engine::Routine Travel();
    void Place(float t);

    bool _finished = false;
};
