/*
 * Looks the world up through the current engine's scene on every call and keeps no pointer to it.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine {

PhysicsWorld& Physics::World() {
    return Engine::Current().scene().Service<PhysicsWorld>();
}

}  // namespace engine
