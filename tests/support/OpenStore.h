#pragma once
// Opens a preference store in `dir` for a test: a failure is a test failure (with the store's message)
// and gives nullptr.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/store/PrefStore.h"

namespace testing_support {

inline std::unique_ptr<engine::PrefStore> OpenStore(const std::filesystem::path& dir) {
    auto store = engine::PrefStore::Open(dir);
    EXPECT_TRUE(store.ok()) << store.error();
    return store.ok() ? std::move(store).value() : nullptr;
}

}  // namespace testing_support
