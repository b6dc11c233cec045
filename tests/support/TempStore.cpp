/*
 * Keeps the global preference store pointing at a live store: it is always detached before the old
 * one closes and attached only after the new one has opened.
 */
#include "tests/support/TempStore.h"

#include <cassert>
#include <stdexcept>

namespace testing_support {

TempStore::TempStore() {
    Reopen();
}

TempStore::~TempStore() {
    engine::Prefs::SetStore(nullptr);
    _store.reset();
}

void TempStore::Reopen() {
    engine::Prefs::SetStore(nullptr);
    _store.reset();
    auto opened = engine::PrefStore::Open(_dir.path() / "profile");
    if (!opened) throw std::runtime_error(opened.error());
    _store = std::move(opened).value();
    engine::Prefs::SetStore(_store.get());
}

}  // namespace testing_support
