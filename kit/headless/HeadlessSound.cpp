// The headless kit's sound object: plays nothing, but loads and checks files as the real one
// does and logs every effect it starts, so tests and tools can see what the game played.
#include "kit/KitSound.h"
#include "kit/common/SoundDecoder.h"
#include "kit/headless/HeadlessKit.h"

#include <cstdio>
#include <utility>

namespace {

std::vector<std::string> soundLog;

std::string fileNameOf(const char* path) {
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\') name = c + 1;
    return name;
}

} // namespace

struct KitSound::Impl {
    std::string effectName; // empty until loadEffect names the effect
};

KitSound::KitSound() : impl(new Impl()) {}
KitSound::~KitSound() {
    delete impl;
}

bool KitSound::loadEffect(const char* path, int, bool, int copies) {
    if (path == nullptr) return false;
    impl->effectName = fileNameOf(path);
    DecodedSound sound;
    return copies >= 1 && copies <= maxCopies && loadSoundFile(path, sound);
}

void KitSound::startEffect() {
    if (!impl->effectName.empty()) soundLog.push_back(impl->effectName);
}

void KitSound::setLevel(int) {}

bool KitSound::openMusic(const char* path) {
    std::vector<uint8_t> bytes;
    if (!readSoundFile(path, bytes)) return false;
    if (isOggVorbis(bytes.data(), bytes.size())) return true;
    // There is never a window to put a message box over here.
    std::fprintf(stderr, "%s\n", notOggMessage);
    return false;
}

void KitSound::startMusic(bool) {}

bool KitSound::deviceInfo(DeviceInfo&) {
    return false;
}
bool KitSound::closeDevice() {
    return true;
}

std::vector<std::string> HeadlessKit::takeSoundLog() {
    return std::exchange(soundLog, {});
}
