#pragma once
// The run's experience: zombie kills add to it; the experience manager turns it into level-ups.
#include "game/InGameResource/InGameResource.h"

class InGameXpResource : public InGameResource<float> {};
