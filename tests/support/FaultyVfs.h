#pragma once
// A SQLite VFS that passes everything to the real one until told to fail: after a given number of further
// writes, every write (and file growth) returns the chosen error, the way a disk that fills up or breaks
// mid-commit behaves. Installed as the default VFS while it lives, so a store opened meanwhile uses it;
// destroy every store opened under it first.
#include <atomic>

#include <sqlite3.h>

namespace testing_support {

class FaultyVfs {
  public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// The next `writes` writes succeed; every one after fails with `code` (SQLITE_FULL: no space left).
    void FailAfterWrites(int writes, int code = SQLITE_FULL);
    /// Writes succeed again: space has returned.
    void Heal();
    /// Writes that were refused so far.
    int RefusedWrites() const { return _refused.load(); }

    /// For the shim's callbacks: the error for the next write, or SQLITE_OK to let it through.
    int NextWrite();

  private:
    sqlite3_vfs _vfs{};
    sqlite3_vfs* _real = nullptr;
    std::atomic<int> _allowed{-1};  // writes still allowed; negative: no limit
    std::atomic<int> _code{SQLITE_FULL};
    std::atomic<int> _refused{0};
};

}  // namespace testing_support
