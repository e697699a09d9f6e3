// The few questions the kit asks the operating system itself, answered in KitPlatform.cpp
// (POSIX) and KitPlatformWin32.cpp (Windows).
#pragma once

#include <string>

namespace KitPlatform {

// The folder holding the running executable, in UTF-8 with the platform's separators; "" when
// the system does not say.
std::string executableDirectory();

// Whether the running program may create files in the directory (UTF-8).
bool directoryWritable(const std::string& directory);

} // namespace KitPlatform
