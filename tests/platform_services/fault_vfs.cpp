/*
 * Wraps SQLite's default file-system layer so that opens, writes and syncs can return chosen error
 * codes. xOpen lets the default layer open its own file object, which sits right behind the
 * wrapper's header. Later calls on the file go through kMethods and either fail by the plan or are
 * passed on to that inner object. The plan and the counters are shared by every file on the layer.
 * faultPlan must be called before a database is opened by the layer's name, since that call
 * registers it.
 */
#include "fault_vfs.h"

#include <cstring>
#include <sqlite3.h>

namespace {

FaultPlan plan;
// Advances only while a write fault is planned, and counts over all files together, journals
// included.
int writesSeen = 0;
int injected = 0;
// Null until the layer is registered, which is also how registerOnce knows that it has run.
sqlite3_vfs* base = nullptr;
sqlite3_vfs faultVfs;

// The wrapper's file: our header, then the default layer's own file object.
struct FaultFile {
    // Must stay the first member: SQLite passes a pointer to it, and realOf casts that pointer
    // back to the whole FaultFile.
    sqlite3_file file;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<FaultFile*>(f)->real;
}

int failWith(int code) {
    ++injected;
    return code;
}

int xClose(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, at);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // With writesBeforeFault at 2, the counts 0 and 1 go through, and the third write and those
    // after it fail. A failed write never gets to the real file.
    if (plan.writeCode != 0 && writesSeen++ >= plan.writesBeforeFault)
        return failWith(plan.writeCode);
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (plan.syncCode != 0) return failWith(plan.syncCode);
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return realOf(f)->pMethods->xUnfetch(realOf(f), at, p);
}

// The entries are positional and must keep the order of SQLite's struct. Version 3 promises the
// shared-memory and fetch methods, so the inner file must have them as well.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<FaultFile*>(f);
    // SQLite calls xClose after a failed open if the methods are set. Clearing them first means an
    // injected failure isn't followed by closing an inner file that was never opened.
    wrapper->file.pMethods = nullptr;
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // The kinds are bits, so the default of 0 matches no file.
    if ((flags & plan.openKinds) != 0) return failWith(plan.openCode);
    if (plan.mainReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
        // The access bits are swapped before the real open, so the default layer itself opens the
        // file read-only and reports that through outFlags.
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_READONLY;
    }
    int rc = base->xOpen(base, name, wrapper->real, flags, outFlags);
    // Tied to the inner file's methods and not to rc, so that the inner file gets closed exactly
    // when the default layer asks for it.
    if (wrapper->real->pMethods) wrapper->file.pMethods = &kMethods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return base->xDelete(base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return base->xFullPathname(base, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return base->xRandomness(base, n, out);
}
int xSleep(sqlite3_vfs*, int micros) {
    return base->xSleep(base, micros);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return base->xCurrentTime(base, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return base->xGetLastError(base, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return base->xCurrentTimeInt64(base, out);
}

void registerOnce() {
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    std::memset(&faultVfs, 0, sizeof faultVfs);
    // Version 2 adds xCurrentTimeInt64, the last method set below. Members not set here stay null
    // from the memset.
    faultVfs.iVersion = 2;
    // SQLite allocates this many bytes for each file, which must hold the header and the default
    // layer's object behind it.
    faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + base->szOsFile;
    faultVfs.mxPathname = base->mxPathname;
    faultVfs.zName = kFaultVfs;
    faultVfs.xOpen = xOpen;
    faultVfs.xDelete = xDelete;
    faultVfs.xAccess = xAccess;
    faultVfs.xFullPathname = xFullPathname;
    faultVfs.xRandomness = xRandomness;
    faultVfs.xSleep = xSleep;
    faultVfs.xCurrentTime = xCurrentTime;
    faultVfs.xGetLastError = xGetLastError;
    faultVfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&faultVfs, 0);
}

} // namespace

FaultPlan& faultPlan() {
    registerOnce();
    return plan;
}

void clearFaults() {
    // Assigned in place, so references handed out by faultPlan stay valid.
    plan = FaultPlan{};
    writesSeen = 0;
    injected = 0;
}

int faultsInjected() {
    return injected;
}
