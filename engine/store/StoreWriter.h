#pragma once
// The preference store's writer thread: takes the changes of each frame and commits them to prepared SQLite
// statements, one transaction per wake-up, so the game thread never waits on the disk.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/PrefFile.h"
#include "engine/store/PrefOp.h"
#include "engine/store/SqliteDb.h"

namespace engine {

class StoreWriter {
  public:
    /// After a failed commit the writer tries again this often by itself, so that changes reach the disk
    /// once space returns even when the game changes nothing more.
    static constexpr std::chrono::milliseconds kRetryInterval{1000};

    /// Takes over `db` (opened and checked by `file`) and starts the thread.
    StoreWriter(SqliteDb db, PrefFile file);
    /// Tries once more to commit whatever is left, then joins the thread. Changes that still cannot be
    /// written are logged as lost.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Hands over a frame's changes (leaving `ops` empty, capacity kept) and returns at once. Changes are
    /// committed in the order handed over; all of one call land in the same transaction.
    void Submit(std::vector<PrefOp>& ops);

    /// Blocks until everything handed over so far has been tried. True when all of it is on disk.
    bool Flush();

    /// How many Submit calls have been committed (they commit in order).
    uint64_t CommittedGeneration() const;
    /// The failure of the latest commit attempt; empty once a commit succeeds.
    std::optional<std::string> LastError() const;
    /// True while the latest commit attempt failed for want of space.
    bool DiskFull() const;

    /// True once after the file vanished under the running game: the caller must submit ReplaceAll followed
    /// by every value it holds, which the writer uses to rewrite the file from scratch.
    bool TakeRewriteRequest() { return _rewriteWanted.exchange(false); }

    /// Caps the file at `pages` pages (0 lifts the cap) before the next commit: a full disk on demand.
    void LimitPagesForTesting(uint32_t pages);

  private:
    void Run();
    std::optional<std::string> CommitWork();
    std::optional<std::string> Apply(const PrefOp& op);
    std::optional<std::string> PrepareStatements();
    std::string Failure(const std::string& what);
    void Compact();

    const PrefFile _file;
    SqliteDb _db;  // writer thread only
    SqliteStatement _upsert, _delete, _deleteAll, _outbox;
    std::vector<PrefOp> _work;  // writer thread only: taken but not yet committed, oldest first
    bool _needReopen = false;   // writer thread only
    bool _failing = false;      // writer thread only: the previous attempt failed
    int _failureCode = 0;       // writer thread only: SQLite's extended code for the latest failure

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // the writer waits for work
    std::condition_variable _done;  // Flush waits for an attempt
    std::vector<PrefOp> _incoming;
    uint64_t _submitted = 0;
    uint64_t _committed = 0;
    uint64_t _flushRequested = 0;
    uint64_t _flushServed = 0;
    std::optional<uint32_t> _pageLimit;
    std::optional<std::string> _lastError;
    bool _diskFull = false;
    bool _stopping = false;

    std::atomic<bool> _rewriteWanted{false};
    std::thread _thread;  // last: starts after everything above exists
};

}  // namespace engine
