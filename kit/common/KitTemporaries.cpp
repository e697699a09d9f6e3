// Temporary names beside a record: the record's name, ".tmp" and eight hex digits.
#include "kit/common/KitTemporaries.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace {

constexpr const char* temporaryMark = ".tmp";
constexpr std::size_t temporaryDigits = 8;

// The char8_t string tells the path that its bytes are UTF-8; a plain std::string would be read in
// the system's narrow encoding, which on Windows is usually a code page.
std::filesystem::path fromUtf8(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

// The exact length and the lowercase digits keep the clearing away to names freshName can produce:
// beside "a.cfg", "a.cfg.tmp0012abcd" matches, while "a.cfg.tmp" and "a.cfg.tmp0012ABCD" do not.
bool isTemporaryOf(const std::string& record, const std::string& name) {
    const std::string prefix = record + temporaryMark;
    return name.size() == prefix.size() + temporaryDigits && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

} // namespace

std::string KitTemporaries::freshName(const std::string& recordPath) {
    static std::random_device entropy;
    char suffix[24];
    // Zero padding keeps the length isTemporaryOf insists on: a draw of 0x2a becomes
    // ".tmp0000002a".
    std::snprintf(suffix, sizeof suffix, "%s%0*x", temporaryMark, static_cast<int>(temporaryDigits),
                  static_cast<unsigned>(entropy()));
    return recordPath + suffix;
}

void KitTemporaries::removeLeftOnes(const std::string& recordPath) {
    namespace fs = std::filesystem;
    const fs::path record = fromUtf8(recordPath);
    const std::string recordName = utf8Name(record);
    std::error_code error;
    // A record named without a folder has an empty parent path, which cannot be listed, hence ".".
    for (fs::directory_iterator entry(record.parent_path().empty() ? "." : record.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        // Kept apart from error, so that one file that cannot be removed does not end the loop.
        std::error_code ignored;
        if (isTemporaryOf(recordName, utf8Name(entry->path()))) fs::remove(entry->path(), ignored);
    }
}
