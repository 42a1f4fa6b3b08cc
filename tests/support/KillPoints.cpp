/*
 * Puts a thin layer between SQLite and its default file system to announce writes before they
 * happen. The constructor registers a copy of the default VFS with its own Open, which places a
 * File in front of each real file. SQLite then calls the functions in Methods, and each forwards
 * to the real file; Write first tells the current KillPoints when the file is a watched one. The
 * destructor makes the real VFS the default again.
 */
#include "support/KillPoints.h"

#include <sqlite3.h>


namespace {

// SQLite's callbacks reach their KillPoints through these globals, so only one may live at a time:
// a second would find the watching VFS as the default and forward to itself.
KillPoints* current = nullptr;
sqlite3_vfs* real = nullptr;
sqlite3_vfs watching;

// Our file, with the real file's own state right after it.
struct File {
    // Must stay first: SQLite knows the file by a pointer to this base, and the callbacks cast
    // that pointer back to File.
    sqlite3_file Base;
    sqlite3_file* Real;
    bool Watched;
};

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real; }

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // A file still open after the KillPoints is gone finds current null and just forwards.
    if (reinterpret_cast<File*>(file)->Watched && current) current->AtWrite();
    return RealOf(file)->pMethods->xWrite(RealOf(file), data, amount, offset);
}

int Close(sqlite3_file* file) { return RealOf(file)->pMethods->xClose(RealOf(file)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return RealOf(f)->pMethods->xRead(RealOf(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page); }

// Version 3 tells SQLite that the shared memory and fetch entries exist, so the real file's
// methods must have them too.
const sqlite3_io_methods Methods = {
    3,           Close,      Read,   Write,   Truncate,   Sync,     FileSize, Lock,  Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = reinterpret_cast<File*>(file);
    // The real state lies in the extra room that szOsFile asks for: with a File of 24 bytes and a
    // real size of 120, SQLite allocates 144.
    ours->Real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // Cleared so that after xOpen a null here means the real file was not opened and needs no
    // close.
    ours->Real->pMethods = nullptr;
    // SQLite passes a null name for temporary files, and a string must not be built from null.
    const std::string path = name ? name : "";
    // SQLite opens by full path, which is why the constructor makes the store's path absolute.
    // Other files, such as a rollback journal, are forwarded without being counted.
    ours->Watched = current && (path == current->Store() || path == current->Store() + "-wal");
    const int rc = real->xOpen(real, name, ours->Real, flags, outFlags);
    if (rc != SQLITE_OK || !ours->Real->pMethods) {
        if (ours->Real->pMethods) ours->Real->pMethods->xClose(ours->Real);
        // With null methods SQLite will not call Close on a file that failed to open.
        ours->Base.pMethods = nullptr;
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    ours->Base.pMethods = &Methods;
    return SQLITE_OK;
}

} // namespace

KillPoints::KillPoints(const std::filesystem::path& store, std::function<void(int)> atWrite)
    : _store(std::filesystem::absolute(store).string()), _atWrite(std::move(atWrite)) {
    // Looked up before the registration below, while the default is still the real one. The copy
    // keeps its other entries, such as deleting and path handling, as they are.
    real = sqlite3_vfs_find(nullptr);
    watching = *real;
    watching.zName = "otagh-kill-points";
    watching.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    watching.xOpen = Open;
    current = this;
    sqlite3_vfs_register(&watching, 1);
}

KillPoints::~KillPoints() {
    sqlite3_vfs_unregister(&watching);
    // Registering a known VFS again is allowed and serves here to make it the default.
    sqlite3_vfs_register(real, 1);
    current = nullptr;
}

void KillPoints::CopyStore(const std::filesystem::path& to) const {
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(_store, to, overwrite);
    // A WAL left from an earlier copy would otherwise be read with this main file when the store
    // has none now.
    std::filesystem::remove(to.string() + "-wal");
    if (std::filesystem::exists(_store + "-wal")) std::filesystem::copy_file(_store + "-wal", to.string() + "-wal", overwrite);
}
