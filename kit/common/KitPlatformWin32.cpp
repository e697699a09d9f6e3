// KitPlatform on Windows: the module's own file name, and a trial file to learn whether the
// folder takes writes (its attributes say nothing reliable: the access rules decide).
#include "kit/common/KitPlatform.h"
#include "kit/common/KitWin32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

namespace {

// A module path may exceed MAX_PATH; GetModuleFileNameW cuts it short without saying so except
// by filling the whole buffer.
constexpr DWORD longestModulePath = 32768;

} // namespace

std::string KitPlatform::executableDirectory() {
    std::vector<wchar_t> path(longestModulePath);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), longestModulePath);
    if (length == 0 || length >= longestModulePath) return {};
    const std::wstring full(path.data(), length);
    return KitWin32::utf8(full.substr(0, full.find_last_of(L"\\/")));
}

bool KitPlatform::directoryWritable(const std::string& directory) {
    const std::wstring folder = KitWin32::wide(directory);
    if (folder.empty()) return false;
    const std::wstring trial = folder + L"\\.vortane-write-test-" + std::to_wstring(GetCurrentProcessId());
    // Created afresh and gone when closed, so the probe never leaves anything behind.
    const HANDLE handle = CreateFileW(trial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}
