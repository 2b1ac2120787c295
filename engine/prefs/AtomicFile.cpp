#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

using std::filesystem::path;

constexpr const char* kTempSuffix = ".tmp";
constexpr mode_t kFileMode = 0644;
constexpr int kMaxAsideNames = 1000;
constexpr size_t kReadChunk = 64 * 1024;

// Builds its text from errno, so it must run before any cleanup call such as close or unlink can
// change that.
std::string Why(const char* what, const path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may accept fewer bytes than offered: if it takes 4 of 10, the loop goes on with
        // the remaining 6. A call interrupted by a signal is repeated.
        ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(size_t(written));
    }
    return true;
}

// The file exists with exactly this content on stable storage once this returns true.
bool WriteSynced(const path& file, std::string_view text, std::string& error) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        error = Why("couldn't create", file);
        return false;
    }
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    if (!ok) error = Why("couldn't write", file);
    // The descriptor is closed in every case, but a close error is reported only if nothing failed
    // earlier, so the first cause is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = Why("couldn't close", file);
    }
    if (!ok) unlink(file.c_str());
    return ok;
}

// Makes the renames done in dir survive a power loss.
bool SyncDirectory(const path& dir, std::string& error) {
    // A bare file name has an empty parent path, which open would reject; it means the current
    // directory.
    path name = dir.empty() ? path(".") : dir;
    int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Why("couldn't open the directory", name);
        return false;
    }
    bool ok = fsync(fd) == 0;
    if (!ok) error = Why("couldn't sync the directory", name);
    close(fd);
    return ok;
}

// backup <- target, with no moment at which backup is missing or partial.
bool KeepBackup(const path& target, const path& backup, std::string& error) {
    path temp = backup;
    temp += kTempSuffix;
    unlink(temp.c_str());  // a leftover of an interrupted earlier write
    // The link gives the old content a second name without copying it. When Replace later renames
    // over the target, that content lives on under the backup name.
    if (link(target.c_str(), temp.c_str()) != 0) {
        if (errno == ENOENT) return true;  // no earlier version to keep
        // A filesystem without hard links: copy instead.
        std::string old;
        AtomicFile::ReadStatus status = AtomicFile::Read(target, old, error);
        if (status == AtomicFile::ReadStatus::Missing) return true;
        if (status == AtomicFile::ReadStatus::Failed || !WriteSynced(temp, old, error)) return false;
    }
    if (std::rename(temp.c_str(), backup.c_str()) != 0) {
        error = Why("couldn't replace", backup);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool Exists(const path& file) {
    struct stat info;
    // lstat does not follow symbolic links, so a dangling link also counts as a taken name.
    return lstat(file.c_str(), &info) == 0;
}

// rename without replacing an existing file; false with errno EEXIST when newName is taken.
bool RenameNoReplace(const path& oldName, const path& newName) {
#ifndef __EMSCRIPTEN__  // the browser build's file system has no renameat2
    if (renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // The filesystem does not offer the flag: check, then rename (one process owns the store).
    if (Exists(newName)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(oldName.c_str(), newName.c_str()) == 0;
}

}  // namespace

AtomicFile::ReadStatus AtomicFile::Read(const path& file, std::string& out, std::string& error) {
    out.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = Why("couldn't open", file);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = file.string() + " is not a regular file";
        close(fd);
        return ReadStatus::NotRegular;
    }
    char chunk[kReadChunk];
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = Why("couldn't read", file);
            close(fd);
            return ReadStatus::Failed;
        }
        if (got == 0) break;
        out.append(chunk, size_t(got));
    }
    close(fd);
    return ReadStatus::Ok;
}

bool AtomicFile::Replace(const path& target, std::string_view text, const path& backup, std::string& error) {
    // The temporary file sits beside the target because rename cannot cross filesystems.
    path temp = target;
    temp += kTempSuffix;
    if (!WriteSynced(temp, text, error)) return false;
    // Must come before the rename below, which takes the target name away from the old version. If
    // it fails, the new text is discarded and the target stays as it was.
    if (!backup.empty() && !KeepBackup(target, backup, error)) {
        unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        error = Why("couldn't replace", target);
        unlink(temp.c_str());
        return false;
    }
    return SyncDirectory(target.parent_path(), error);
}

path AtomicFile::MoveAside(const path& file, std::string_view suffix, std::string& error) {
    // With file "a.json" and suffix ".bad" the names tried are "a.json.bad", "a.json.bad-2",
    // "a.json.bad-3" and so on.
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        path candidate = file;
        candidate += suffix;
        if (n > 1) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        if (RenameNoReplace(file, candidate)) {
            std::string ignored;  // the move is done; a failed sync only weakens power-loss safety
            SyncDirectory(file.parent_path(), ignored);
            return candidate;
        }
        // Only a taken name is worth another try; any other error would meet the next candidate
        // too.
        if (errno != EEXIST) {
            error = Why("couldn't move aside", file);
            return {};
        }
    }
    errno = EEXIST;
    error = Why("found no free name to move aside", file);
    return {};
}

}  // namespace engine
