#pragma once
// The chapter kind the game's chapters use: an ordered list of waves read from content.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/CrowdSpawnData.h"
#include "game/ChapterData/LevelDefinition.h"

struct WaveData {
    /// Copied into the scene by the wave loop for this wave (a PathData at its root).
    engine::Prefab path;
    /// The camera-angle changes along that segment (a CameraAngleManager at its root).
    engine::Prefab cameraAngleManager;
    CrowdSpawnData spawnData;
    /// What `path` is built from; the hostage count of the template comes from here.
    std::shared_ptr<const PathSegmentDefinition> pathDefinition;
};

class LoadedChapterData : public ChapterData {
  public:
    std::vector<WaveData> waveDatas;
    /// The city this chapter is played in.
    std::shared_ptr<const LevelDefinition> level;

    int WaveCount() const override { return static_cast<int>(waveDatas.size()); }
    int TotalHostage() const override;
    /// An index outside the wave list throws std::out_of_range naming the chapter's wave count.
    const engine::Prefab* GetPath(int waveIndx) const override;
    const CrowdSpawnData* GetSpawner(int waveIndx) const override;
    const engine::Prefab* GetCameraAngel(int waveIndx) const override;

  private:
    const WaveData& Wave(int waveIndx) const;
};
