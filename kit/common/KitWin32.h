// What the kit's Windows files share: the conversions between the game's UTF-8 names and the
// UTF-16 ones the system's wide calls take, and opening a file to read.
#pragma once

#include <cstdio>
#include <string>

namespace KitWin32 {

// "" for a name that is not valid UTF-8 (so it opens nothing).
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& wide);

// Kit::openForReading on Windows: a UTF-8 name, and only a plain file on a disk (a device name
// such as CON or a pipe counts as missing).
std::FILE* openForReading(const char* path);

} // namespace KitWin32
