/*
 * Answers questions about a chapter's waves from its in-memory list; the three getters share one
 * bounds check, so a bad index throws before an address is taken.
 */
#include "game/ChapterData/LoadedChapterData.h"

#include <stdexcept>
#include <string>

int LoadedChapterData::TotalHostage() const {
    int total = 0;
    for (const WaveData& wave : waveDatas) {
        // A wave without a path definition adds nothing.
        if (wave.pathDefinition) total += wave.pathDefinition->HostagesCount();
    }
    return total;
}

const WaveData& LoadedChapterData::Wave(int waveIndx) const {
    if (waveIndx < 0 || waveIndx >= WaveCount()) {
        throw std::out_of_range("LoadedChapterData: wave " + std::to_string(waveIndx) +
                                " asked of a chapter with " + std::to_string(WaveCount()) + " waves");
    }
    return waveDatas[static_cast<size_t>(waveIndx)];
}

const engine::Prefab* LoadedChapterData::GetPath(int waveIndx) const {
    // Points into waveDatas, so it holds only until that vector is resized or destroyed.
    return &Wave(waveIndx).path;
}

const CrowdSpawnData* LoadedChapterData::GetSpawner(int waveIndx) const {
    return &Wave(waveIndx).spawnData;
}

const engine::Prefab* LoadedChapterData::GetCameraAngel(int waveIndx) const {
    return &Wave(waveIndx).cameraAngleManager;
}
