/*
 * Keeps the whole save in a hash map for reads and queues each change as a PrefOp for a writer
 * that owns the database connection. Open recovers, backs up and checkpoints the database before
 * handing the connection to the writer. After that, setters update the map and the pending queue
 * together, in call order, so replaying the queue on disk leads to the state reads already see.
 * EndFrame submits that queue and Flush also waits for the result. Outbox events share the queue
 * but never enter the map, so reading them back needs a flush and a second, read-only connection.
 */
#include "engine/store/PrefStore.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <utility>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PrefFile.h"
#include "engine/store/SqliteDb.h"
#include "engine/store/StoreWriter.h"

namespace engine {

namespace {

// Equal as stored: a rewrite of the identical value costs the disk something and changes nothing.
bool SameBits(const PrefValue& a, const PrefValue& b) {
    // Must come first: std::get<float>(b) below throws if b holds another type. It also makes int
    // 1 and float 1.0 count as different.
    if (a.index() != b.index()) return false;
    // Float == would be wrong both ways: 0.0 == -0.0 is true though the bits differ (0x00000000
    // and 0x80000000), and a NaN never equals itself, so it would be rewritten on every set.
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

Result<std::unique_ptr<PrefStore>> PrefStore::Open(const std::filesystem::path& dir) {
    PrefFile file(dir);
    if (auto folder = file.PrepareFolder(); !folder) return Fail(folder.error());
    auto loaded = file.OpenOrRecover();
    if (!loaded) return Fail(loaded.error());
    // A backup only of a file that just passed its check, so the backups are known-good copies.
    if (auto backup = file.MakeBackup(loaded->db); !backup) {
        // A failed backup is no reason to refuse a save that opened, so loading goes on.
        Log::Warn("The save was opened but could not be backed up: {}", backup.error());
    }
    // A log left by a crash is folded in now and the file it took is given back: the session starts with
    // all the room the disk has. Readers elsewhere (a tool) may stop it; that only means it waits.
    loaded->db.Exec("PRAGMA wal_checkpoint(TRUNCATE)").ok();
    Mirror values;
    values.reserve(loaded->values.size());
    for (auto& [key, value] : loaded->values) values.insert_or_assign(std::move(key), std::move(value));
    // The connection moves away here, so the backup and the checkpoint have to run before this
    // line.
    auto writer = std::make_unique<StoreWriter>(std::move(loaded->db), file);
    return std::unique_ptr<PrefStore>(
        new PrefStore(file.DbPath(), std::move(values), std::move(loaded->notices), std::move(writer)));
}

PrefStore::PrefStore(std::filesystem::path file, Mirror values, std::vector<std::string> notices,
                     std::unique_ptr<StoreWriter> writer)
    : _file(std::move(file)),
      _values(std::move(values)),
      _notices(std::move(notices)),
      _writer(std::move(writer)) {}

PrefStore::~PrefStore() {
    // The result is dropped: a destructor has no way to report that the last commit failed.
    Flush();
    _writer.reset();
}

// The pointer leads into the map. It survives a rehash but not the removal of its key, so callers
// copy the value out at once.
const PrefValue* PrefStore::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int PrefStore::GetInt(std::string_view key, int def) const {
    const PrefValue* value = Find(key);
    const auto* i = value ? std::get_if<int32_t>(value) : nullptr;
    return i ? *i : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const PrefValue* value = Find(key);
    const auto* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : def;
}

int PrefStore::GetInt(std::string_view key, int def, int lo, int hi) const {
    // The default passes through the same range check, so with lo = 1 a missing key and def = 0
    // yields 1.
    const int value = GetInt(key, def);
    if (value >= lo && value <= hi) return value;
    // try_emplace reports an insertion only the first time a key is seen, which limits the log to
    // one line per key. Both ranged getters share this record.
    if (_reportedOutOfRange.try_emplace(std::string(key), true).second) {
        Log::Warn("The saved value '{}' = {} is outside {}..{}; the game uses {}", key, value, lo, hi,
                  value < lo ? lo : hi);
    }
    return value < lo ? lo : hi;
}

float PrefStore::GetFloat(std::string_view key, float def, float lo, float hi) const {
    const float value = GetFloat(key, def);
    if (value >= lo && value <= hi) return value;
    // A NaN fails both comparisons above and gets here, where lo or hi would be an arbitrary
    // choice. With 0..1, 1.5 becomes 1 and NaN becomes def, which is returned without being
    // clamped.
    const float used = std::isnan(value) ? def : value < lo ? lo : hi;
    if (_reportedOutOfRange.try_emplace(std::string(key), true).second) {
        Log::Warn("The saved value '{}' = {} is outside {}..{}; the game uses {}", key, value, lo, hi, used);
    }
    return used;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    const PrefValue* value = Find(key);
    const auto* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(def);
}

bool PrefStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::Snapshot() const {
    std::vector<std::pair<std::string, PrefValue>> all(_values.begin(), _values.end());
    // The map's iteration order is unspecified; sorting by the unique keys makes the result
    // repeatable.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

void PrefStore::Set(std::string_view key, PrefValue value) {
    const auto it = _values.find(key);
    // Only the current value is compared, so changing 1 to 2 and back to 1 within a frame queues
    // two writes.
    if (it != _values.end() && SameBits(it->second, value)) return;
    // The queue takes a copy because the map moves from value just below.
    _pending.push_back(PrefOp{PrefOp::Kind::Set, std::string(key), value, 0});
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set(key, static_cast<int32_t>(value));
}

void PrefStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PrefStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _pending.push_back(PrefOp{PrefOp::Kind::Delete, std::string(key), {}, 0});
}

void PrefStore::DeleteAll() {
    _values.clear();
    // Queued even when the map is already empty, unlike DeleteKey, which ignores a missing key.
    _pending.push_back(PrefOp{PrefOp::Kind::DeleteAll, {}, {}, 0});
}

void PrefStore::AppendOutbox(std::string_view name) {
    // Wall-clock time is taken at the call, so a delayed commit doesn't shift the event's time.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    _pending.push_back(PrefOp{PrefOp::Kind::Outbox,
                              std::string(name),
                              {},
                              std::chrono::duration_cast<std::chrono::milliseconds>(now).count()});
}

void PrefStore::EndFrame() {
    if (_writer->TakeRewriteRequest()) {
        // The file vanished; memory holds the truth, so all of it goes out after what is already queued.
        _pending.push_back(PrefOp{PrefOp::Kind::ReplaceAll, {}, {}, 0});
        // With a queued Delete of a and b = 1 in memory, the queue becomes Delete a, ReplaceAll,
        // Set b = 1. ReplaceAll has to precede the Sets, or it would wipe them.
        for (const auto& [key, value] : _values) _pending.push_back(PrefOp{PrefOp::Kind::Set, key, value, 0});
    }
    _writer->Submit(_pending);
}

bool PrefStore::Flush() {
    EndFrame();
    return _writer->Flush();
}

std::vector<std::string> PrefStore::ReadOutbox() {
    // Events still pending exist only in memory, so they must be committed before the file is
    // read. If that fails, the list lacks them.
    Flush();
    std::vector<std::string> names;
    auto db = SqliteDb::Open(_file, SqliteDb::Mode::ReadOnly);
    if (!db) {
        Log::Error("Cannot read the outbox: {}", db.error());
        return names;
    }
    auto rows = db->Prepare("SELECT name FROM outbox ORDER BY id");
    if (!rows) {
        Log::Error("Cannot read the outbox in '{}': {}", _file.string(), rows.error());
        return names;
    }
    int rc;
    while ((rc = rows->Step()) == SQLITE_ROW) names.push_back(rows->ColumnText(0));
    // Any other code means the read broke off midway; the names collected so far are still
    // returned.
    if (rc != SQLITE_DONE)
        Log::Error("Cannot read the outbox in '{}': {}", _file.string(), db->LastMessage());
    return names;
}

uint64_t PrefStore::CommittedGeneration() const {
    return _writer->CommittedGeneration();
}

std::optional<std::string> PrefStore::LastWriteError() const {
    return _writer->LastError();
}

bool PrefStore::DiskFull() const {
    return _writer->DiskFull();
}

std::vector<std::string> PrefStore::TakeNotices() {
    // The exchange leaves an empty list behind, so a second call returns nothing.
    return std::exchange(_notices, {});
}

void PrefStore::LimitFileSizeForTesting(uint32_t pages) {
    _writer->LimitPagesForTesting(pages);
}

}  // namespace engine
