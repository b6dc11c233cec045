/*
 * Holds the process's one builder set, created empty on first use.
 */
#include "game/WaveManager/WaveSeams.h"

LevelContentBuilders& LevelContentBuilders::Current() {
    static LevelContentBuilders builders;
    return builders;
}
