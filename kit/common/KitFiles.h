// The faults a backend may make Kit::writeFileDurably meet (the headless kit, for its tests).
#pragma once

namespace KitFiles {

extern bool failWrite;  // the write stops half-way, as on a full disk
extern bool failRename; // the new file never replaces the old one

} // namespace KitFiles
