// Saving a record so that no crash or failed write can cost the player the one already kept:
// the new bytes go to a temporary file beside it, reach the disk, and only then replace it.
#include "kit/common/KitFiles.h"
#include "kit/Kit.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool KitFiles::failWrite = false;
bool KitFiles::failRename = false;

namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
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
        return false;
    }
    return writeAll(fd, bytes, size) && ::fsync(fd) == 0;
}

bool writeTemporary(const std::string& temporary, const void* bytes, std::size_t size) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeContent(fd, static_cast<const unsigned char*>(bytes), size);
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

// Makes the rename itself survive a power cut; without it the directory may still name the
// old file, or on some file systems an empty one.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool Kit::writeFileDurably(const std::string& path, const void* bytes, std::size_t size) {
    if (path.empty()) return false;
    const std::string temporary = path + ".tmp";
    if (!writeTemporary(temporary, bytes, size) || KitFiles::failRename ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}
