/*
 * Keeps the layer names in one process-wide list whose index is both id and draw rank, so entries
 * must not be reordered or removed.
 */
#include "engine/ui/SortingLayer.h"

#include <vector>

namespace engine::ui {

namespace {
std::vector<std::string>& Layers() {
    // "Default" has to stay first, because kDefaultId is 0.
    static std::vector<std::string> layers{"Default", "Panels", "AlwaysOnTop", "Tutorial"};
    return layers;
}
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    const auto& layers = Layers();
    if (id < 0 || id >= static_cast<int>(layers.size())) return {};
    return layers[static_cast<size_t>(id)];
}

// Layers are only ever appended, so the id doubles as the draw rank.
int SortingLayer::GetLayerValueFromID(int id) {
    return (id < 0 || id >= Count()) ? kDefaultId : id;
}

int SortingLayer::Add(std::string_view name) {
    // A second entry of the same name could not be found, since NameToID stops at the first match.
    if (const int existing = NameToID(name); existing >= 0) return existing;
    Layers().emplace_back(name);
    return Count() - 1;
}

int SortingLayer::Count() {
    return static_cast<int>(Layers().size());
}

}  // namespace engine::ui
