// Opening the files the game reads, and whole-file reads for the decoders (the size is checked
// before anything is allocated).
#include "kit/common/FileBytes.h"
#include "kit/Kit.h"

#ifdef _WIN32
#include "kit/common/KitWin32.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::FILE* Kit::openForReading(const char* path) {
    if (path == nullptr || *path == '\0') return nullptr;
#ifdef _WIN32
    return KitWin32::openForReading(path);
#else
    // Without O_NONBLOCK a named pipe would hold the open until something writes to it.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    std::FILE* file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) ::close(fd);
    return file;
#endif
}

bool readFileBytes(const char* path, std::size_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    std::FILE* file = Kit::openForReading(path);
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && static_cast<unsigned long>(length) <= maxBytes &&
         std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(length));
        ok = std::fread(out.data(), 1, out.size(), file) == out.size();
    }
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}
