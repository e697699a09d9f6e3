// The names of a save's temporary files beside the record, shared by every platform's save: a
// new unguessable one for each save, and clearing away those that saves cut off by a crash left.
#pragma once

#include <string>

namespace KitTemporaries {

// The record's path, the mark and eight hex digits drawn afresh on each call.
std::string freshName(const std::string& recordPath);

// Run with the record's lock held, so no other copy is saving at the time.
void removeLeftOnes(const std::string& recordPath);

} // namespace KitTemporaries
