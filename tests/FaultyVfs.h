/*
 * Registers an SQLite VFS that forwards to the default one and returns errors while a flag is set.
 * Name registers it on first use, so call it before opening a store by that name. Open wraps each
 * real file in a File, whose method table passes later calls on to the real file. The two flags
 * are shared by all connections that use this VFS, so a test that sets one should call Reset
 * afterwards.
 */
#pragma once

#include <sqlite3.h>

#include <sys/stat.h>

// SQLite's own file layer with faults switched on by a test: a folder in which no file can be created (a
// read-only folder), a disk on which nothing more can be written (a full disk). Open a store with vfs
// "faulty".
struct FaultyVfs {
    // Read at each open and delete, so it can be switched on in the middle of a test; files that
    // are already open keep working.
    static inline bool noNewFiles = false;
    static inline bool diskFull = false;

    // The function statics make this register once and keep the VFS alive as long as SQLite may
    // hold its address. The 0 leaves the default VFS in place; were this one the default, Real
    // would find it and every call would forward to itself. Returns null if registration fails.
    static const char* Name() {
        static sqlite3_vfs vfs = Make();
        static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
        return registered ? vfs.zName : nullptr;
    }
    static void Reset() { noNewFiles = diskFull = false; }

  private:
    // SQLite passes back a pointer to the sqlite3_file it knows, which R casts to File, so base
    // has to stay the first member.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_vfs* Real() { return sqlite3_vfs_find(nullptr); }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static sqlite3_vfs Make() {
        sqlite3_vfs v = *Real();
        // SQLite allocates this many bytes per open file: the wrapper, followed by the room the
        // real VFS needs for its own file.
        v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        v.zName = "faulty";
        v.pNext = nullptr;
        v.xOpen = Open;
        // A read-only folder refuses deletions as well as new files, so the same flag makes this
        // fail.
        v.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            return noNewFiles ? SQLITE_IOERR_DELETE : Real()->xDelete(Real(), name, sync);
        };
        v.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return Real()->xAccess(Real(), name, flags, out);
        };
        v.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return Real()->xFullPathname(Real(), name, n, out);
        };
        v.xDlOpen = [](sqlite3_vfs*, const char* f) { return Real()->xDlOpen(Real(), f); };
        v.xDlError = [](sqlite3_vfs*, int n, char* m) { Real()->xDlError(Real(), n, m); };
        v.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return Real()->xDlSym(Real(), h, s); };
        v.xDlClose = [](sqlite3_vfs*, void* h) { Real()->xDlClose(Real(), h); };
        v.xRandomness = [](sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); };
        v.xSleep = [](sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); };
        v.xCurrentTime = [](sqlite3_vfs*, double* t) { return Real()->xCurrentTime(Real(), t); };
        v.xGetLastError = [](sqlite3_vfs*, int n, char* m) { return Real()->xGetLastError(Real(), n, m); };
        v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
            return Real()->xCurrentTimeInt64(Real(), t);
        };
        v.xSetSystemCall = nullptr;
        v.xGetSystemCall = nullptr;
        v.xNextSystemCall = nullptr;
        // Version 2 ends with xCurrentTimeInt64; the system call members left null above belong to
        // version 3.
        v.iVersion = 2;
        return v;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        struct stat st;
        // Refuses an open only if it may create the file and the file does not exist yet, so
        // existing databases still open. SQLite's unnamed temporary files have a null name and
        // pass through.
        if (noNewFiles && name && (flags & SQLITE_OPEN_CREATE) && stat(name, &st) != 0)
            return SQLITE_CANTOPEN;
        File* file = reinterpret_cast<File*>(f);
        // The real file lives directly behind the wrapper, in the extra space that szOsFile asked
        // for.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper
        // has methods only if the real file got some.
        file->base.pMethods = file->real->pMethods ? &methods : nullptr;
        return rc;
    }

    // The entries are positional and must follow the member order of sqlite3_io_methods; version 3
    // includes the shared memory and fetch calls.
    static inline const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            // Fails before anything reaches the real file, so no part of the block is written.
            // Reads, truncation and syncs still work on a full disk.
            return diskFull ? SQLITE_FULL : R(f)->pMethods->xWrite(R(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 s) { return R(f)->pMethods->xTruncate(R(f), s); },
        [](sqlite3_file* f, int fl) { return R(f)->pMethods->xSync(R(f), fl); },
        [](sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        [](sqlite3_file* f, int p, int s, int e, void volatile** out) {
            return R(f)->pMethods->xShmMap(R(f), p, s, e, out);
        },
        [](sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); },
        [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return R(f)->pMethods->xFetch(R(f), o, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); },
    };
};
