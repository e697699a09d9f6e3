// Saving a record so that no crash or failed write can cost the player the one already kept:
// the new bytes go to a temporary file of their own beside it, reach the disk, and only then
// replace it. Anyone may have put links or files in that directory beforehand, and another
// copy of the game may be saving at the same moment.
#include "kit/common/KitFiles.h"
#include "kit/Kit.h"
#include "kit/common/KitTemporaries.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

bool KitFiles::failWrite = false;
bool KitFiles::failRename = false;

namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string because(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The bytes and the flush to the disk; an injected fault leaves a half-written file, as a full
// disk would.
bool writeContent(int fd, const unsigned char* bytes, std::size_t size) {
    if (KitFiles::failWrite) {
        writeAll(fd, bytes, size / 2);
        errno = ENOSPC;
        return false;
    }
    return writeAll(fd, bytes, size) && ::fsync(fd) == 0;
}

// A new file under an unguessable name beside the record. Created exclusively, it is never a
// link or a file someone else made, and two copies of the game never share one; its
// permissions are 0644 less the umask, like any file the player makes.
int createTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < KitTemporaries::attempts; ++attempt) {
        temporary = KitTemporaries::freshName(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string writeTemporary(const std::string& temporary, int fd, const void* bytes, std::size_t size) {
    std::string failure;
    if (!writeContent(fd, static_cast<const unsigned char*>(bytes), size))
        failure = because("writing it failed");
    if (::close(fd) != 0 && failure.empty()) failure = because("writing it failed");
    if (!failure.empty()) ::unlink(temporary.c_str());
    return failure;
}

// Makes the rename itself survive a power cut; without it the directory may still name the
// old file, or on some file systems an empty one.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool lockWithinPatience(int fd) {
    const auto giveUp = std::chrono::steady_clock::now() + KitTemporaries::lockPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(KitTemporaries::lockRetry);
    }
    return true;
}

} // namespace

bool Kit::writeFileDurably(const std::string& path, const void* bytes, std::size_t size,
                           std::string& failure) {
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        failure = because("cannot create a new file beside it");
        return false;
    }
    failure = writeTemporary(temporary, fd, bytes, size);
    if (!failure.empty()) return false;
    // The rename replaces whatever has the record's name, a link included, and follows none.
    if (KitFiles::failRename) errno = EIO;
    if (KitFiles::failRename || std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = because("it could not take the old one's place");
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}

KitFileLock::KitFileLock(const std::string& path) {
    // Never truncated, never through a link, and only a plain file: it holds no data, only
    // the lock.
    const std::string name = path + ".lock";
    const int fd = ::open(name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !lockWithinPatience(fd)) {
        ::close(fd);
        return;
    }
    handle = fd;
    KitTemporaries::removeLeftOnes(path);
}

KitFileLock::~KitFileLock() {
    // Closing the file lets go of the lock.
    if (handle >= 0) ::close(static_cast<int>(handle));
}
