// The names of a save's temporary files beside the record, shared by every platform's save: a
// new unguessable one for each save, and clearing away those that saves cut off by a crash left.
#pragma once

#include <chrono>
#include <string>

namespace KitTemporaries {

// Names already taken are skipped; this many in a row means something keeps taking them.
constexpr int attempts = 100;
// A copy of the game stopped while saving must not hold this one up for good.
constexpr auto lockPatience = std::chrono::seconds(2);
constexpr auto lockRetry = std::chrono::milliseconds(10);

// The record's path, the mark and eight hex digits drawn afresh on each call.
std::string freshName(const std::string& recordPath);

// Run with the record's lock held, so no other copy is saving at the time.
void removeLeftOnes(const std::string& recordPath);

} // namespace KitTemporaries
