#pragma once
// Checked in every build: the static accessors of events and resources would otherwise dereference an
// empty pointer far from the cause (a scene without its manager).
#include <cstdio>
#include <cstdlib>

namespace Fernwick {

/// `*object`; when it is empty, prints `fix` (what to add to the scene) and stops the program.
template <class T>
T& RequireInitialised(T* object, const char* fix) {
    if (!object) {
        std::fputs(fix, stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
    return *object;
}

}  // namespace Fernwick
