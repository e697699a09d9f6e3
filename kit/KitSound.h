// The kit's sound object: a short effect held decoded in memory, or one streamed music track.
// Without an audio device every operation is a silent no-op.
#pragma once

class KitSound {
public:
    KitSound();
    ~KitSound(); // stops the sound at once (for music, also what streams it)
    KitSound(const KitSound&) = delete;
    KitSound& operator=(const KitSound&) = delete;

    // Reads the whole file; a name containing ".ogg" is Ogg Vorbis, any other a RIFF wave file.
    // volume is a percentage; copies (1..9) are independent voices.
    bool loadEffect(const char* path, int volume, bool loop, int copies);
    // Plays the next copy from its beginning; with one copy a sounding effect restarts.
    void startEffect();
    // Clamped to 0..100, applied to every copy (or the music) at once.
    void setLevel(int percent);
    // Holds the whole file in memory and decodes it while it plays.
    bool openMusic(const char* path);
    void startMusic(bool loop);

    struct Impl;
    Impl* impl;
};
