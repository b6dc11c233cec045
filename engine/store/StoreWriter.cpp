/*
 * Carries preference changes from the submitting thread to a writer thread that commits them to
 * SQLite. Submit queues batches in _incoming under _mutex; Run takes them into _work, does the
 * disk work unlocked, then publishes the outcome under the lock. A failed batch stays in _work and
 * is replayed ahead of newer changes, so order holds. If the file is moved away, commits stop
 * until the caller takes the rewrite request and submits ReplaceAll with its values.
 */
#include "engine/store/StoreWriter.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PrefCodec.h"

namespace engine {

// The statements are declared after _db, so they are finalized before the connection closes.
StoreWriter::StoreWriter(SqliteDb db, PrefFile file) : _file(std::move(file)), _db(std::move(db)) {
    _thread = std::thread(&StoreWriter::Run, this);
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so the writer cannot miss it between testing its condition and going
        // to sleep.
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void StoreWriter::Submit(std::vector<PrefOp>& ops) {
    if (ops.empty()) return;
    {
        std::lock_guard lock(_mutex);
        if (_incoming.empty()) {
            // Swapping costs the same for any batch size and gives the caller an empty buffer to
            // refill.
            _incoming.swap(ops);
        } else {
            _incoming.insert(_incoming.end(), std::make_move_iterator(ops.begin()),
                             std::make_move_iterator(ops.end()));
            ops.clear();
        }
        // Counts batches, not single changes; _committed is measured on the same scale.
        ++_submitted;
    }
    _wake.notify_one();
}

bool StoreWriter::Flush() {
    std::unique_lock lock(_mutex);
    // Tickets let several callers share one pass: if two hold 4 and 5, a pass that saw 5 requested
    // releases both, while one that saw only 3 releases neither.
    const uint64_t ticket = ++_flushRequested;
    _wake.notify_one();
    _done.wait(lock, [&] { return _flushServed >= ticket; });
    // A served ticket means tried, not saved; after a failure _committed lags behind.
    return _committed == _submitted;
}

uint64_t StoreWriter::CommittedGeneration() const {
    std::lock_guard lock(_mutex);
    return _committed;
}

std::optional<std::string> StoreWriter::LastError() const {
    std::lock_guard lock(_mutex);
    return _lastError;
}

bool StoreWriter::DiskFull() const {
    std::lock_guard lock(_mutex);
    return _diskFull;
}

void StoreWriter::LimitPagesForTesting(uint32_t pages) {
    {
        std::lock_guard lock(_mutex);
        // Left for the writer to apply between transactions, because only its thread may use _db.
        _pageLimit = pages;
    }
    _wake.notify_one();
}

void StoreWriter::Run() {
    std::unique_lock lock(_mutex);
    std::chrono::steady_clock::time_point retryAt;
    for (;;) {
        const auto asked = [this] {
            return _stopping || _flushRequested > _flushServed || _pageLimit.has_value();
        };
        if (_failing && !_work.empty()) {
            // While the disk refuses, new frames only add to what waits: one attempt a second is enough,
            // unless someone waits for the answer.
            _wake.wait_until(lock, retryAt, asked);
        } else {
            _wake.wait(lock, [&] { return asked() || !_incoming.empty(); });
        }
        const bool stopping = _stopping;
        const uint64_t flushTicket = _flushRequested;
        // Read under the same lock that takes _incoming, so it covers exactly the batches now in
        // _work. If batch 8 arrives while 7 is being committed, _committed becomes 7 and batch 8
        // waits for the next pass.
        const uint64_t generation = _submitted;
        if (_work.empty()) {
            _work.swap(_incoming);
        } else {
            _work.insert(_work.end(), std::make_move_iterator(_incoming.begin()),
                         std::make_move_iterator(_incoming.end()));
            _incoming.clear();
        }
        const std::optional<uint32_t> pageLimit = std::exchange(_pageLimit, std::nullopt);
        lock.unlock();

        if (pageLimit && _db.IsOpen()) {
            // SQLite never sets the cap below the current size, so 1 means "no growth from here on".
            const uint32_t pages = *pageLimit == 0 ? 1073741823u : *pageLimit;
            _db.Exec(("PRAGMA max_page_count=" + std::to_string(pages)).c_str()).ok();
        }
        if (_failing) Compact();
        const bool attempted = !_work.empty();
        // Counted before CommitWork, which empties _work on success.
        const size_t count = _work.size();
        const std::optional<std::string> error = attempted ? CommitWork() : std::nullopt;
        // Logs a failure when it first appears or its text changes, not on every retry. LastError
        // locks _mutex, so this must stay in the unlocked stretch.
        if (error && (!_failing || error != LastError())) Log::Error("{}", *error);
        if (attempted && !error && _failing) {
            Log::Info("Saved {} waiting changes to '{}' after an earlier failure", count,
                      _file.DbPath().string());
        }
        if (attempted) _failing = error.has_value();
        // The low byte of an extended code is the primary code.
        const bool full = error && (_failureCode & 0xff) == SQLITE_FULL;
        if (error) {
            // A checkpoint that empties the log hands its space back to the file system, which may be
            // just what the next attempt needs; it fails harmlessly when even that cannot be done.
            if (full && _db.IsOpen()) _db.Exec("PRAGMA wal_checkpoint(TRUNCATE)").ok();
            retryAt = std::chrono::steady_clock::now() + kRetryInterval;
        }

        lock.lock();
        if (attempted) {
            if (error) {
                _lastError = error;
                _diskFull = full;
            } else {
                _committed = generation;
                _lastError.reset();
                _diskFull = false;
            }
        }
        // Served even after a failure, so Flush returns with an answer instead of blocking through
        // the retries.
        _flushServed = std::max(_flushServed, flushTicket);
        _done.notify_all();
        // Uses the value read before the work was taken, so a stop that arrives during a commit
        // still gets one more pass for late changes.
        if (stopping) break;
    }
    if (!_work.empty()) {
        Log::Error("{} changes could not be saved to '{}' and are lost: {}", _work.size(),
                   _file.DbPath().string(), _lastError.value_or("unknown error"));
    }
}

// Walks from newest to oldest. For Set a=1, Set b=2, DeleteAll, Set a=3, Set a=4 it keeps a=4 and
// DeleteAll, drops the rest, and the final reverse gives DeleteAll, Set a=4.
void StoreWriter::Compact() {
    // While the disk refuses, the changes of every frame pile up here. Memory already holds the truth, so
    // all the file needs is each key's last change, the last clear and everything after it, and every
    // event (events are a separate table, so their order against the values does not matter).
    std::vector<PrefOp> kept;
    // Also keeps `clear` valid: it points into this vector, which must not reallocate while the
    // loop runs.
    kept.reserve(_work.size());
    std::unordered_set<std::string> changed;
    PrefOp* clear = nullptr;
    for (auto it = _work.rbegin(); it != _work.rend(); ++it) {
        switch (it->kind) {
            case PrefOp::Kind::Outbox:
                kept.push_back(std::move(*it));
                break;
            case PrefOp::Kind::Set:
            case PrefOp::Kind::Delete:
                // The insert succeeds only for the newest change of a key; anything older than a
                // clear is skipped.
                if (!clear && changed.insert(it->key).second) kept.push_back(std::move(*it));
                break;
            case PrefOp::Kind::DeleteAll:
            case PrefOp::Kind::ReplaceAll:
                if (!clear) {
                    kept.push_back(std::move(*it));
                    clear = &kept.back();
                } else if (it->kind == PrefOp::Kind::ReplaceAll) {
                    // The rewrite of a lost file is still owed; the later clear carries it.
                    clear->kind = PrefOp::Kind::ReplaceAll;
                }
                break;
        }
    }
    std::reverse(kept.begin(), kept.end());
    _work = std::move(kept);
}

// Describes the connection's latest call, so CommitWork and Apply use it before they roll back or
// reset.
std::string StoreWriter::Failure(const std::string& what) {
    _failureCode = _db.LastExtendedCode();
    return "Could not save to '" + _file.DbPath().string() + "': " + what + ": " + _db.LastMessage();
}

std::optional<std::string> StoreWriter::PrepareStatements() {
    auto upsert = _db.Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    auto remove = _db.Prepare("DELETE FROM prefs WHERE key = ?1");
    auto removeAll = _db.Prepare("DELETE FROM prefs");
    auto outbox = _db.Prepare("INSERT INTO outbox(name, created_ms) VALUES(?1, ?2)");
    if (!upsert || !remove || !removeAll || !outbox) return Failure("cannot prepare statements");
    // Members are assigned only once all four are ready, so checking _upsert alone tells whether
    // the set exists.
    _upsert = std::move(upsert).value();
    _delete = std::move(remove).value();
    _deleteAll = std::move(removeAll).value();
    _outbox = std::move(outbox).value();
    return std::nullopt;
}

std::optional<std::string> StoreWriter::CommitWork() {
    // Keeps a failure that never reaches Failure(), such as a moved file, from being taken for a
    // full disk.
    _failureCode = 0;
    const std::string lost =
        "The save file '" + _file.DbPath().string() +
        "' was removed or moved while the game was running; it will be written again from "
        "the values in memory";
    if (_needReopen) {
        // Until the full rewrite arrives, committing would leave a file holding only the latest changes.
        const bool rewriteArrived = std::any_of(
            _work.begin(), _work.end(), [](const PrefOp& op) { return op.kind == PrefOp::Kind::ReplaceAll; });
        // The changes remain in _work and are tried again with the rewrite.
        if (!rewriteArrived) return lost;
        auto reopened = _file.OpenForWriting();
        if (!reopened) return "Could not save to '" + _file.DbPath().string() + "': " + reopened.error();
        _db = std::move(reopened).value();
        _needReopen = false;
    } else if (_db.FileHasMoved()) {
        // Finalized first so that the old connection can really close; the empty _upsert then
        // makes the next connection prepare its own set.
        for (SqliteStatement* stmt : {&_upsert, &_delete, &_deleteAll, &_outbox}) *stmt = SqliteStatement();
        _db.Close();
        _needReopen = true;
        _rewriteWanted = true;
        return lost;
    }
    if (!_upsert.Valid()) {
        if (auto error = PrepareStatements()) return error;
    }

    // IMMEDIATE takes the write lock now, so a conflict shows before any change is applied.
    if (!_db.Exec("BEGIN IMMEDIATE")) return Failure("cannot start a transaction");
    std::optional<std::string> error;
    for (const PrefOp& op : _work) {
        if ((error = Apply(op))) break;
    }
    if (!error && !_db.Exec("COMMIT")) error = Failure("cannot commit");
    if (error) {
        // A failed COMMIT may leave the transaction open; roll back so the batch can be replayed whole.
        if (!sqlite3_get_autocommit(_db.Handle())) _db.Exec("ROLLBACK").ok();
        return error;
    }
    _work.clear();
    return std::nullopt;
}

std::optional<std::string> StoreWriter::Apply(const PrefOp& op) {
    SqliteStatement* stmt = nullptr;
    switch (op.kind) {
        case PrefOp::Kind::Set:
            stmt = &_upsert;
            stmt->BindText(1, op.key);
            pref_codec::Bind(*stmt, 2, 3, op.value);
            break;
        case PrefOp::Kind::Delete:
            stmt = &_delete;
            stmt->BindText(1, op.key);
            break;
        case PrefOp::Kind::DeleteAll:
        // ReplaceAll clears just like DeleteAll; its extra meaning is used in CommitWork, where it
        // permits reopening.
        case PrefOp::Kind::ReplaceAll:
            stmt = &_deleteAll;
            break;
        case PrefOp::Kind::Outbox:
            stmt = &_outbox;
            stmt->BindText(1, op.key);
            stmt->BindInt64(2, op.outboxTimeMs);
            break;
    }
    const int rc = stmt->Step();
    std::optional<std::string> error;
    // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
    if (rc != SQLITE_DONE) {
        switch (op.kind) {
            case PrefOp::Kind::Set:
                error = Failure("cannot write '" + op.key + "'");
                break;
            case PrefOp::Kind::Delete:
                error = Failure("cannot delete '" + op.key + "'");
                break;
            case PrefOp::Kind::DeleteAll:
            case PrefOp::Kind::ReplaceAll:
                error = Failure("cannot clear the values");
                break;
            case PrefOp::Kind::Outbox:
                error = Failure("cannot record the event '" + op.key + "'");
                break;
        }
    }
    // Needed after a failure too, since the same statement serves the next attempt.
    stmt->Reset();
    return error;
}

}  // namespace engine
