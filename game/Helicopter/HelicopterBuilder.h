#pragma once
// The helicopter of the levels flown by air: it hovers above the vehicle on the road (which still
// drives the path and takes the bites), carries the hand-aimed gun and brings the view camera with it.
#include "engine/core/Core.h"

struct HelicopterAssets;
struct SkillAssets;

inline constexpr const char* kHelicopterWeapon = "Minigun";

/// Builds "Helicopter" above `followed`, its weapon loader (mounting the hand-aimed gun) and the camera
/// rig tagged as the main camera. Returns the helicopter.
engine::GameObject& BuildHelicopter(engine::Scene& scene, engine::GameObject& followed,
                                    HelicopterAssets& assets, SkillAssets& skills);
