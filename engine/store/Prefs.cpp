#include "engine/store/Prefs.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
PrefStore* g_store = nullptr;
}

PrefStore& Prefs::Store() {
    if (!g_store) {
        // Checked in every build: a missing store would otherwise be a null dereference far from the cause.
        std::fputs(
            "engine::Prefs::Store() called with no store installed: open one with "
            "engine::PrefStore::Open(dir) "
            "and pass it to engine::Prefs::SetStore() before game code runs (tests: install one in the "
            "fixture)\n",
            stderr);
        std::abort();
    }
    return *g_store;
}

void Prefs::SetStore(PrefStore* store) {
    g_store = store;
}

bool Prefs::HasStore() {
    return g_store != nullptr;
}

}  // namespace engine
