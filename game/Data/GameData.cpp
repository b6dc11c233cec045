#include "game/Data/GameData.h"

namespace hordeway {

engine::Result<std::unique_ptr<GameData>> GameData::Load(const std::filesystem::path& contentRoot) {
    auto data = std::make_unique<GameData>();
    data->_root = contentRoot;
    if (!std::filesystem::is_directory(contentRoot)) {
        return engine::Fail("content folder not found: " + contentRoot.string());
    }
    return data;
}

}  // namespace hordeway
