// Saving a record on Windows so that no crash or failed write can cost the player the one
// already kept: the bytes go to a new file beside it, written through to the disk, and only then
// does a write-through move put it in the record's place.
#include "kit/Kit.h"
#include "kit/KitFiles.h"
#include "kit/common/KitWin32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

bool KitFiles::failWrite = false;
bool KitFiles::failRename = false;

namespace {

// Two copies of the game, or two saves in one, never share a temporary file.
constexpr int temporaryNameTries = 16;
std::atomic<unsigned> temporaryCounter{0};

bool writeAll(HANDLE file, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

// The bytes and the flush to the disk; an injected fault leaves a half-written file, as a full
// disk would.
bool writeContent(HANDLE file, const unsigned char* bytes, std::size_t size) {
    if (KitFiles::failWrite) {
        writeAll(file, bytes, size / 2);
        return false;
    }
    return writeAll(file, bytes, size) && FlushFileBuffers(file);
}

// A file of a name nobody else uses, created exclusively: CREATE_NEW never opens what is already
// there, so a link planted under the name is not followed.
HANDLE createTemporary(const std::wstring& path, std::wstring& temporary) {
    for (int attempt = 0; attempt < temporaryNameTries; ++attempt) {
        temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                    std::to_wstring(temporaryCounter++) + L".tmp";
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    temporary.clear(); // that name belongs to someone else
    return INVALID_HANDLE_VALUE;
}

bool writeTemporary(const std::wstring& path, std::wstring& temporary, const void* bytes, std::size_t size) {
    const HANDLE file = createTemporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = writeContent(file, static_cast<const unsigned char*>(bytes), size);
    const bool closed = CloseHandle(file) != 0;
    return written && closed;
}

} // namespace

bool Kit::writeFileDurably(const std::string& path, const void* bytes, std::size_t size) {
    const std::wstring target = KitWin32::wide(path);
    if (target.empty()) return false;
    std::wstring temporary;
    if (!writeTemporary(target, temporary, bytes, size)) {
        if (!temporary.empty()) DeleteFileW(temporary.c_str());
        return false;
    }
    // The move renames the directory entry itself, as rename() does: a link in the record's place
    // is replaced, never written through. Write-through returns only once the move is on the disk.
    if (KitFiles::failRename ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
