// Where the player's settings live on Windows: the roaming application data folder, beside the
// record SDL keeps there for a game whose own folder is read-only.
#include "kit/Kit.h"
#include "kit/common/KitWin32.h"

#include <windows.h>

#include <cstdlib>

std::string Kit::configPath(const char* name) {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') return {};
    const std::wstring folder = std::wstring(appData) + L"\\vortane";
    // A folder that cannot be made shows when the file is written.
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return KitWin32::utf8(folder) + "\\" + name;
}
