#pragma once
// dynamic_cast and GetComponent for the UI's walks, which ask the same few questions of the same
// components many times a frame (every rect asks its parents for theirs). A dynamic_cast that fails
// compares type names as strings, and the UI's names share long prefixes; here the answer is learned
// once per concrete type, as the offset from the Component to the T inside it, and then looked up by
// the type's address. The offset of a base inside a complete object depends only on the object's type,
// so the answer is the one dynamic_cast gives.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

/// dynamic_cast<T*>(c), for a live (fully constructed) component.
template <class T>
T* UiCast(Component* c) {
    if (!c) return nullptr;
    struct Answer {
        const std::type_info* type = nullptr;
        bool isA = false;
        std::ptrdiff_t offset = 0;
    };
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
            if (T* t = dynamic_cast<T*>(c)) {
                answer.isA = true;
                answer.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
            }
            it = answers.emplace(type, answer).first;
        }
        slot = it->second;
    }
    if (!slot.isA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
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
