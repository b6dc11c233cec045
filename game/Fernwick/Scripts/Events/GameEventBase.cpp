#include "game/Fernwick/Scripts/Events/GameEventBase.h"
