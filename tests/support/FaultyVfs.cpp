/*
 * Registers a SQLite VFS in front of the real default one and refuses writes on demand. SQLite
 * opens a file through Open, which places the real file behind a small shim; later calls on that
 * file go through kMethods to the real methods. Write and the size hint in FileControl first ask
 * NextWrite, which counts down the allowance set by FailAfterWrites. The callbacks are plain
 * functions, so they find the live object and the real VFS through two globals that the
 * constructor sets and the destructor clears. Files must therefore be closed before the object
 * goes.
 */
#include "tests/support/FaultyVfs.h"

#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

FaultyVfs* g_active = nullptr;
sqlite3_vfs* g_real = nullptr;

// Our file: the method table SQLite calls, then the real VFS's file in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite only knows a sqlite3_file pointer, and Real() casts it
    // back to the shim.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

// Frees nothing: SQLite owns the block that holds both the shim and the real file.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Asked before the real file is touched, so a refused write leaves no bytes behind.
    if (const int rc = g_active->NextWrite(); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xWrite(Real(f), buf, amount, offset);
}
// Not counted as a write: truncating and syncing still reach the real file while writes are
// refused.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    // Growing the file ahead of writes is a write as far as a full disk is concerned.
    if (op == SQLITE_FCNTL_SIZE_HINT) {
        // A hint uses up one of the allowed writes: after FailAfterWrites(1), a hint followed by a
        // write lets the hint through and refuses the write.
        if (const int rc = g_active->NextWrite(); rc != SQLITE_OK) return rc;
    }
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The shared-memory calls serve SQLite's write-ahead log. They pass straight through, so growing
// that memory is never refused.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// Version 2: no memory-mapped reads, so every page goes through the calls above.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    (void)vfs;
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // The real file starts right after the shim, in the extra room that the constructor asks for
    // in szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open; mirror the real file.
    shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
    return rc;
}

// This and the calls below hand over g_real, not the VFS SQLite passed in, because the real
// functions may read fields of their own VFS.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    g_real->xDlError(g_real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_real->xDlSym(g_real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    g_real->xDlClose(g_real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return g_real->xRandomness(g_real, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return g_real->xSleep(g_real, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    // Without this method in the real VFS, zero is returned and the buffer is left as it was.
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

FaultyVfs::FaultyVfs() {
    if (g_active) std::abort();  // one at a time: the callbacks reach it through a global
    // A null name asks for the current default VFS, which is also the one the destructor puts
    // back.
    _real = sqlite3_vfs_find(nullptr);
    g_real = _real;
    g_active = this;
    _vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: the shim plus whatever the real VFS needs
    // for its own.
    _vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + _real->szOsFile;
    _vfs.mxPathname = _real->mxPathname;
    _vfs.zName = "hordeway-faulty";
    _vfs.xOpen = Open;
    _vfs.xDelete = Delete;
    _vfs.xAccess = Access;
    _vfs.xFullPathname = FullPathname;
    _vfs.xDlOpen = DlOpen;
    _vfs.xDlError = DlError;
    _vfs.xDlSym = DlSym;
    _vfs.xDlClose = DlClose;
    _vfs.xRandomness = Randomness;
    _vfs.xSleep = Sleep;
    _vfs.xCurrentTime = CurrentTime;
    _vfs.xGetLastError = GetLastError;
    _vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so code that opens a database without naming a VFS comes through
    // here.
    sqlite3_vfs_register(&_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    // The globals are cleared last, after SQLite has stopped handing out this VFS and has the real
    // one as default again.
    sqlite3_vfs_unregister(&_vfs);
    sqlite3_vfs_register(_real, 1);
    g_active = nullptr;
    g_real = nullptr;
}

void FaultyVfs::FailAfterWrites(int writes, int code) {
    // The code is set before the limit, so a write on another thread that meets the new limit also
    // gets the new code.
    _code = code;
    _allowed = writes;
}

void FaultyVfs::Heal() {
    // Any negative value means no limit. The refused count is kept, so it adds up over several
    // failures.
    _allowed = -1;
}

int FaultyVfs::NextWrite() {
    int allowed = _allowed.load();
    // Takes one write from the allowance. With 2 allowed, two calls see 2 and 1 and pass, and the
    // third sees 0 and is refused. If another thread changes the count first, the exchange reloads
    // it and the loop tries again, so no allowance is spent twice; a negative count skips the loop
    // and is never lowered.
    while (allowed > 0 && !_allowed.compare_exchange_weak(allowed, allowed - 1)) {
    }
    if (allowed != 0) return SQLITE_OK;
    ++_refused;
    return _code.load();
}

}  // namespace testing_support
