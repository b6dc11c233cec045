#pragma once
// A wave's zombie spawn plan as authored in the chapter file. The crowd spawner reads it; zombie kinds
// are named here and resolved to their definitions by the enemy content.
#include <array>
#include <string>
#include <vector>

struct SpesialEnemy {
    /// Seconds after LoadSpawnData.
    float SpawnDelay = 0.0f;
    /// Name of the zombie kind.
    std::string EnemyPrefab;
};

struct CrowdSpawnData {
    int maxSpawnCount = 450;
    float rateFullDuration = 30.0f;
    float startSpawnRate = 2.0f;
    float minSpawnRate = 0.05f;
    float restDuration = 10.0f;
    /// Easing keys (time 0..1, value 0..1) from startSpawnRate to minSpawnRate; empty = linear.
    std::vector<std::array<float, 2>> spawnRateCurve;
    float interval = 5.0f;
    int maxCount = 1;
    /// Names of the crowd's zombie kinds, picked uniformly per zombie.
    std::vector<std::string> enemyPrefab;
    std::vector<SpesialEnemy> SpcialEnemies;
};
