// Ogg Vorbis output through libvorbisenc, with a fixed stream serial so the bytes never change.
#pragma once

#include <string>
#include <vector>

// samples interleaved, channels 1 or 2, each in [-1, 1].
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              float quality);
