// What the kit's Windows files share: the conversions between the game's UTF-8 names and the
// UTF-16 ones the system's wide calls take.
#pragma once

#include <string>

namespace KitWin32 {

// "" for a name that is not valid UTF-8 (so it opens nothing).
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& wide);

} // namespace KitWin32
