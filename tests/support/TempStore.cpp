#include "tests/support/TempStore.h"

#include <cassert>
#include <random>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("hordeway-test-" + std::to_string(rd()) + std::to_string(rd()));
        if (std::filesystem::create_directory(candidate)) {
            _path = candidate;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder under " + base.string());
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

TempStore::TempStore() { Reopen(); }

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
