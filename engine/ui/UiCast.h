#pragma once
// dynamic_cast and GetComponent for the UI's walks, which ask the same few questions of the same
// components many times a frame (every rect asks its parents for theirs). A dynamic_cast that fails
// compares type names as strings, and the UI's names share long prefixes; here the answer is learned
// once per concrete type, as the offset from the Component to the T inside it, and then looked up by
// the type's address. The offset of a base inside a complete object depends only on the object's type,
// so the answer is the one dynamic_cast gives.
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

/// {dynamic_cast<Ts*>(c)...} for a live (fully constructed) component, with one lookup for all of them:
/// a walk that asks each component what it is among several kinds asks once.
template <class... Ts>
std::tuple<Ts*...> UiCasts(Component* c) {
    constexpr size_t kKinds = sizeof...(Ts);
    struct Answer {
        const std::type_info* type = nullptr;
        std::array<bool, kKinds> isA{};
        std::array<std::ptrdiff_t, kKinds> offset{};
    };
    if (!c) return {};
    // The walks ask this of every component of every node several times a frame, so a small table
    // indexed by the type's address answers first; the map behind it holds every type seen, for
    // the types that share a slot.
    static constexpr size_t kSlots = 64;
    static thread_local Answer recent[kSlots];
    static thread_local std::unordered_map<const std::type_info*, Answer> answers;
    const std::type_info* type = &typeid(*c);
    Answer& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
    if (slot.type != type) {
        auto it = answers.find(type);
        if (it == answers.end()) {
            Answer answer;
            answer.type = type;
            size_t i = 0;
            auto learn = [&](auto* t) {
                answer.isA[i] = t != nullptr;
                if (t) answer.offset[i] = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
                ++i;
            };
            (learn(dynamic_cast<Ts*>(c)), ...);
            it = answers.emplace(type, answer).first;
        }
        slot = it->second;
    }
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return std::tuple<Ts*...>{
            slot.isA[I] ? reinterpret_cast<Ts*>(reinterpret_cast<char*>(c) + slot.offset[I]) : nullptr...};
    }
    (std::index_sequence_for<Ts...>{});
}

/// dynamic_cast<T*>(c), for a live (fully constructed) component.
template <class T>
T* UiCast(Component* c) {
    return std::get<0>(UiCasts<T>(c));
}

/// object.GetComponent<T>(): the first component that is a T and not being destroyed.
template <class T>
T* UiComponent(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (T* t = UiCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
    }
    return nullptr;
}

}  // namespace engine::ui
