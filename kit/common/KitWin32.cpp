// UTF-8 and UTF-16 names for the kit's Windows files, and the files the game reads.
#include "kit/common/KitWin32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>

// The first call only measures and the second fills. Since the length is passed in, no terminating
// zero is counted into the result. Invalid UTF-8 already fails the measuring call.
std::wstring KitWin32::wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, result.data(), length);
    return result;
}

// Measures and fills as wide() does, but without a strict flag: an unpaired surrogate becomes a
// replacement character instead of making the call fail.
std::string KitWin32::utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

std::FILE* KitWin32::openForReading(const char* path) {
    const std::wstring name = KitWin32::wide(path != nullptr ? path : "");
    if (name.empty()) return nullptr;
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info;
    // Asked of the open handle, not of the name, so the file examined is the very one that will be
    // read.
    const bool plain = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // Ownership moves in steps: once this succeeds the descriptor owns the handle, and after
    // _fdopen the FILE owns the descriptor. Each failure therefore closes only the outermost
    // owner, and the caller's fclose releases all three.
    const int fd = plain ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY) : -1;
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) _close(fd); // closes the handle too
    return file;
}
