#pragma once
// The preference store: every saved value of the game (integers, floats, strings by key) plus the outbox of
// analytics events, in one SQLite file. Reads are served from memory; writes change memory at once and reach
// the disk from a writer thread, one transaction per frame. Game thread only (the writer is internal).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/store/PrefOp.h"

namespace engine {

class StoreWriter;

class PrefStore {
  public:
    /// Creates `dir` (and its parents) if needed and opens or creates `dir/prefs.db`, checking it and
    /// recovering from `dir/backups/` if it is damaged (see TakeNotices). Errors name the folder or file and
    /// the reason: the folder cannot be created or written, or the file cannot be used at all.
    static Result<std::unique_ptr<PrefStore>> Open(const std::filesystem::path& dir);

    /// Commits everything still pending, waits for it, and stops the writer.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// A missing key, or one holding another type, reads as `def`.
    int GetInt(std::string_view key, int def) const;
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string_view def) const;
    /// True for a key of any type.
    bool HasKey(std::string_view key) const;
    /// Every key with its value, sorted by key: the whole save as reads see it now (a replay starts from it).
    std::vector<std::pair<std::string, PrefValue>> Snapshot() const;

    /// Visible to reads at once; on disk after the next EndFrame's commit. A value replaces one of any type.
    void SetInt(std::string_view key, int value);
    /// Stored bit for bit: NaN payloads and -0 read back unchanged.
    void SetFloat(std::string_view key, float value);

    /// GetInt clamped to [lo, hi], and GetFloat clamped to [lo, hi] with a NaN read as `def`: for values
    /// the game computes with, which a damaged or hand-edited file may hold anywhere. A value out of range
    /// is logged once per key; the file keeps it until the game writes the key again.
    int GetInt(std::string_view key, int def, int lo, int hi) const;
    float GetFloat(std::string_view key, float def, float lo, float hi) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    /// Removes every key. The outbox is kept: its events are still owed to the analytics service.
    void DeleteAll();

    /// Records an analytics design event in the outbox, in order with the frame's other changes.
    void AppendOutbox(std::string_view name);
    /// Every event in the outbox, oldest first, as on disk after a Flush. For tests and tools.
    std::vector<std::string> ReadOutbox();

    /// Hands every change made since the previous call to the writer thread; never waits on the disk.
    void EndFrame();
    /// Hands over pending changes and blocks until the writer has tried them. True when everything is on
    /// disk; false after a write failure (see LastWriteError; the changes stay queued for the next commit).
    bool Flush();

    /// How many frames with changes have been committed so far.
    uint64_t CommittedGeneration() const;
    /// Why the latest commit failed (the file and SQLite's message); empty once a commit succeeds. While
    /// it is set the changes wait in memory and the writer tries again by itself every second.
    std::optional<std::string> LastWriteError() const;
    /// True while the latest commit failed for want of space on the disk.
    bool DiskFull() const;
    /// Messages for the player about what happened when the store was opened (a damaged save restored or
    /// replaced). Each is returned once.
    std::vector<std::string> TakeNotices();

    const std::filesystem::path& FilePath() const { return _file; }

    /// Test hook: from the next commit on the file may not grow beyond `pages` pages (0 lifts the cap), the
    /// way a full disk behaves.
    void LimitFileSizeForTesting(uint32_t pages);

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Mirror = std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>>;

    PrefStore(std::filesystem::path file, Mirror values, std::vector<std::string> notices,
              std::unique_ptr<StoreWriter> writer);
    void Set(std::string_view key, PrefValue value);
    const PrefValue* Find(std::string_view key) const;

    std::filesystem::path _file;
    Mirror _values;
    std::vector<PrefOp> _pending;
    std::vector<std::string> _notices;
    std::unique_ptr<StoreWriter> _writer;
    mutable std::unordered_map<std::string, bool, KeyHash, std::equal_to<>> _reportedOutOfRange;
};

}  // namespace engine
