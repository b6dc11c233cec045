#pragma once
// Named drawing layers in draw order. The built-in ones are "Default", "Panels", "AlwaysOnTop" and
// "Tutorial"; the game may add more (appended last, i.e. drawn on top). Ids stay valid for the process.
#include <string>
#include <string_view>

namespace engine::ui {

class SortingLayer {
  public:
    /// The id of `name`, or -1 when no such layer exists.
    static int NameToID(std::string_view name);
    /// The name of `id`, or "" when unknown.
    static std::string IDToName(int id);
    /// Draw rank of a layer (higher draws later, on top); unknown ids rank as "Default".
    static int GetLayerValueFromID(int id);
    /// Appends a layer on top of the others and returns its id (the existing id when the name is taken).
    static int Add(std::string_view name);
    static int Count();
    static constexpr int kDefaultId = 0;
};

}  // namespace engine::ui
