#pragma once
// The type names of the damageables, the keys of DamageablesManager. One shared asset for the process;
// every implementer points at it.
#include <string>

struct DamageableTypeHolder {
    std::string carType = "Car";
    std::string buildingType = "Building";
    std::string zombieType = "Zombie";
    std::string explosiveType = "Explosive";
    std::string levelDrone = "LevelDrone";
};
