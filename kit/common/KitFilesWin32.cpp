// Saving a record on Windows so that no crash or failed write can cost the player the one
// already kept: the bytes go to a new file of their own beside it, written through to the disk,
// and only then does a write-through move put it in the record's place. Another copy of the
// game may be saving at the same moment, and anyone may have put links in that folder.
#include "kit/Kit.h"
#include "kit/common/KitFiles.h"
#include "kit/common/KitTemporaries.h"
#include "kit/common/KitWin32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <chrono>
#include <thread>

bool KitFiles::failWrite = false;
bool KitFiles::failRename = false;

namespace {

std::string because(const char* what, DWORD error = GetLastError()) {
    return std::string(what) + ": Windows error " + std::to_string(error);
}

bool writeAll(HANDLE file, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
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
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return writeAll(file, bytes, size) && FlushFileBuffers(file);
}

// A new file under an unguessable name beside the record. CREATE_NEW never opens what is
// already there, so it is never a link or a file someone else made.
HANDLE createTemporary(const std::string& path, std::wstring& temporary) {
    for (int attempt = 0; attempt < KitTemporaries::attempts; ++attempt) {
        temporary = KitWin32::wide(KitTemporaries::freshName(path));
        if (temporary.empty()) {
            SetLastError(ERROR_INVALID_NAME);
            break;
        }
        const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    temporary.clear(); // that name belongs to someone else
    return INVALID_HANDLE_VALUE;
}

std::string writeTemporary(const std::wstring& temporary, HANDLE file, const void* bytes, std::size_t size) {
    std::string failure;
    if (!writeContent(file, static_cast<const unsigned char*>(bytes), size))
        failure = because("writing it failed");
    if (!CloseHandle(file) && failure.empty()) failure = because("writing it failed");
    if (!failure.empty()) DeleteFileW(temporary.c_str());
    return failure;
}

// Only a plain file on a disk: no directory, no device, and no link, which another user could
// point anywhere.
bool isPlainFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

bool lockWithinPatience(HANDLE file) {
    const auto giveUp = std::chrono::steady_clock::now() + KitTemporaries::lockPatience;
    OVERLAPPED whole{};
    while (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                       &whole)) {
        if (GetLastError() != ERROR_LOCK_VIOLATION) return false;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(KitTemporaries::lockRetry);
    }
    return true;
}

} // namespace

bool Kit::writeFileDurably(const std::string& path, const void* bytes, std::size_t size,
                           std::string& failure) {
    const std::wstring target = KitWin32::wide(path);
    std::wstring temporary;
    const HANDLE file = target.empty() ? INVALID_HANDLE_VALUE : createTemporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        failure = because("cannot create a new file beside it",
                          target.empty() ? ERROR_INVALID_NAME : GetLastError());
        return false;
    }
    failure = writeTemporary(temporary, file, bytes, size);
    if (!failure.empty()) return false;
    // The move renames the directory entry itself, as rename() does: a link in the record's place
    // is replaced, never written through. Write-through returns only once the move is on the disk.
    if (KitFiles::failRename) SetLastError(ERROR_WRITE_FAULT);
    if (KitFiles::failRename ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure = because("it could not take the old one's place");
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

KitFileLock::KitFileLock(const std::string& path) {
    // Never truncated and never through a link: it holds no data, only the lock.
    const std::wstring name = KitWin32::wide(path + ".lock");
    if (name.empty()) return;
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    if (!isPlainFile(file) || !lockWithinPatience(file)) {
        CloseHandle(file);
        return;
    }
    handle = reinterpret_cast<intptr_t>(file);
    KitTemporaries::removeLeftOnes(path);
}

KitFileLock::~KitFileLock() {
    // Closing the file lets go of the lock.
    if (handle != -1) CloseHandle(reinterpret_cast<HANDLE>(handle));
}
