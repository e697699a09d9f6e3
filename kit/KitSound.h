// The kit's sound object: a short effect held decoded in memory, or one streamed music track.
// Without an audio device every operation is a silent no-op.
#pragma once

class KitSound {
  public:
    KitSound();
    ~KitSound(); // stops the sound at once (for music, also what streams it)
    KitSound(const KitSound&) = delete;
    KitSound& operator=(const KitSound&) = delete;

    static constexpr int maxCopies = 9;

    // Reads the whole file; a name containing ".ogg" is Ogg Vorbis, any other a RIFF wave file.
    // volume is the starting level in percent; copies (1..9) are independent voices.
    bool loadEffect(const char* path, int volume, bool loop, int copies);
    // Plays the next copy from its beginning; with one copy a sounding effect restarts. On the
    // device, copies started within 10 ms of each other sound as one (they would add up in
    // phase), and the whole mix is limited just under full scale.
    void startEffect();
    // Clamped to 0..100, applied to every copy (or the music) at once; 0 is silent. Levels
    // follow a decibel curve (40 dB from 1 to 100) so that equal steps sound equally loud.
    void setLevel(int percent);
    // Holds the whole file in memory and decodes it while it plays. A file that is not Ogg
    // Vorbis says "error could not detect ogg file" (a message box over the game's window,
    // else standard error) and fails.
    bool openMusic(const char* path);
    void startMusic(bool loop);

    // What the audio device was opened with; false when there is none (or no device at all).
    struct DeviceInfo {
        int rate;
        int channels;
        int bufferFrames;
    };
    static bool deviceInfo(DeviceInfo& info);
    // Closes the audio device once no sound object is left (at shut-down, or between tests that
    // want another driver); the next sound opens it again. False while sounds still exist.
    static bool closeDevice();

    struct Impl;
    Impl* impl;
};
