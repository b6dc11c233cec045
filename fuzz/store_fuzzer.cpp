// A save file as a damaged disk, an old build or a hostile hand might leave it: the input's bytes are
// written as prefs.db and opened by the engine's store, which must check it, set it aside or read it,
// and answer every read of every key it holds without crashing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// The keys the file claims to hold, read as a tool would before the store touches it.
std::vector<std::string> KeysIn(const fs::path& db) {
    std::vector<std::string> keys;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT key FROM prefs LIMIT 1000", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(rows, 0);
                if (text) keys.emplace_back(reinterpret_cast<const char*>(text));
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(handle);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::Configure(spdlog::level::off, {}), true);
    (void)quiet;
    const fs::path dir = fs::temp_directory_path() / ("hordeway-store-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                            static_cast<std::streamsize>(size));
    std::vector<std::string> keys = KeysIn(dir / "prefs.db");
    keys.insert(keys.end(), {"PlayerMoney", "LaunchCount", "CoinAmount"});
    {
        auto opened = engine::PrefStore::Open(dir);
        if (opened) {
            engine::PrefStore& store = *opened.value();
            for (const auto& key : keys) {
                (void)store.HasKey(key);
                (void)store.GetInt(key, 0);
                (void)store.GetFloat(key, 0.0f);
                (void)store.GetString(key, "");
            }
            (void)store.TakeNotices();
            store.SetInt("FuzzMark", 1);
            store.Flush();
        }
    }
    fs::remove_all(dir, ec);
    return 0;
}
