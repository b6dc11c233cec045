#include "game/Data/GameData.h"

namespace hordeway {

namespace {
// Collects the faults of every family so one run of the checker shows them all.
class Faults {
public:
    template <class T>
    bool Take(engine::Result<T>& result) {
        if (result) return true;
        if (!_text.empty()) _text += "\n";
        _text += result.error();
        return false;
    }
    bool Any() const { return !_text.empty(); }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};
}  // namespace

engine::Result<std::unique_ptr<GameData>> GameData::Load(const std::filesystem::path& contentRoot) {
    if (!std::filesystem::is_directory(contentRoot)) {
        return engine::Fail("content folder not found: " + contentRoot.string());
    }
    auto data = std::make_unique<GameData>();
    data->_root = contentRoot;
    engine::content::ContentRoot content(contentRoot);
    Faults faults;

    auto resources = Fernwick::LoadGameResources(content);
    if (faults.Take(resources)) data->resources = std::move(resources).value();
    auto currencies = LoadCurrencies(content);
    if (faults.Take(currencies)) data->currencies = std::move(currencies).value();
    auto talents = LoadTalents(content);
    if (faults.Take(talents)) data->talents = std::move(talents).value();
    auto chapters = LoadChapters(content);
    if (faults.Take(chapters)) data->chapters = std::move(chapters).value();
    auto panels = LoadPanelSettings(content);
    if (faults.Take(panels)) data->panels = std::move(panels).value();
    auto look = LoadLevelLook(content);
    if (faults.Take(look)) data->look = std::move(look).value();
    auto audio = Fernwick::LoadAudio(content);
    if (faults.Take(audio)) data->audio = std::move(audio).value();
    auto enemies = LoadEnemies(content);
    if (faults.Take(enemies)) data->enemies = std::move(enemies).value();
    // Every zombie kind a wave's spawn plan names must exist.
    if (data->chapters && data->enemies) {
        const auto& chapters = data->chapters->chapters;
        for (size_t c = 0; c < chapters.size(); ++c) {
            for (size_t w = 0; w < chapters[c]->waveDatas.size(); ++w) {
                auto checked = CheckSpawnPlanKinds(*data->enemies, chapters[c]->waveDatas[w].spawnData,
                                                   "chapter " + std::to_string(c) + ", wave " + std::to_string(w));
                faults.Take(checked);
            }
        }
    }

    if (faults.Any()) return engine::Fail(faults.Text());
    return data;
}

}  // namespace hordeway
