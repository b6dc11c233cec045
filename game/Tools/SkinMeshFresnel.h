#pragma once
// The hit flash for a skinned (animated) model; it behaves exactly as MeshFresnel.
#include "game/Tools/MeshFresnel.h"

class SkinMeshFresnel : public MeshFresnel {};
