// Reads the VmRSS and VmHWM lines of /proc/self/status; 0 where the system has no such file.
#include "tools/soak/Memory.h"

#include <fstream>
#include <string>

namespace {

long statusFieldKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size(), field) == 0) return std::stol(line.substr(field.size()));
    }
    return 0;
}

} // namespace

long residentNowKb() {
    return statusFieldKb("VmRSS:");
}
long peakResidentKb() {
    return statusFieldKb("VmHWM:");
}
