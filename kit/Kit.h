// The game's only window onto the platform: window, pictures, text, input, clock and paths.
// Two backends implement it (kit/sdl for the real game, kit/headless for tests and tools).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class KitWindow {
  public:
    KitWindow();
    ~KitWindow();
    KitWindow(const KitWindow&) = delete;
    KitWindow& operator=(const KitWindow&) = delete;

    // Windowed false opens desktop-sized full screen, true a centred captioned window.
    // depth: accepted and ignored, the window always takes the desktop's colour depth.
    bool open(int width, int height, int depth, bool windowed, const char* title);
    // Accepted and empty: nothing ever moves the view off the identity, so there is none to reset.
    void resetTransform();
    // Shows the canvas with the fade cover, handles pending window messages and paces to the
    // display. While the window is not in front and waitWhileInactive is set, waits inside
    // (the kit clock stands still meanwhile).
    // resetTransform: accepted and ignored, the view is always the identity (see above).
    void presentFrame(bool waitWhileInactive, bool resetTransform);
    bool isClosing() const;
    // Below 1, presented frames get a black cover of alpha 1 - level.
    void setFadeLevel(float level);
    void setFullScreen(bool on);

    struct Impl;
    Impl* impl;
};

class KitGraphic {
  public:
    KitGraphic();
    ~KitGraphic();
    KitGraphic(const KitGraphic&) = delete;
    KitGraphic& operator=(const KitGraphic&) = delete;

    // The values setBlendMode takes.
    enum BlendMode : int {
        // The source weighted by its alpha is added to the destination.
        BlendAdditive = 0,
        BlendAlpha = 1,
    };

    void setKeyColour(bool enable, uint8_t r, uint8_t g, uint8_t b);
    // TGA or PNG. An undecodable file leaves the graphic without a picture (0 x 0).
    // trueColour, alpha: accepted and ignored, every picture is held as 32-bit colour with alpha.
    bool loadImage(const char* path, bool trueColour, bool alpha);
    float width() const;
    float height() const;
    void setSmoothing(bool on);
    // A BlendMode; BlendAlpha until set.
    void setBlendMode(int mode);
    void setTint(float r, float g, float b, float a);
    // Source corners with x2, y2 exclusive; top-left at (dx, dy).
    void drawRegion(float sx1, float sy1, float sx2, float sy2, int dx, int dy, bool mirrorX, bool mirrorY);
    // Turned angle degrees counter-clockwise and zoomed about (dx + w/2 + pivotX, dy + h/2 + pivotY).
    void drawRegionEx(float sx1, float sy1, float sx2, float sy2, int dx, int dy, float angle, float zoom,
                      float alpha, bool mirrorX, bool mirrorY, float pivotX, float pivotY);
    void fillBox(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void strokeLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

    struct Impl;
    Impl* impl;
};

class KitText {
  public:
    // A font file that does not load gives a text object that draws nothing.
    explicit KitText(const char* fontPath);
    ~KitText();
    KitText(const KitText&) = delete;
    KitText& operator=(const KitText&) = delete;

    void setPixelHeight(int height);
    void setColour(float r, float g, float b, float a);
    int lineHeight() const;
    // Texts are bytes in the Windows code page 1252; y is the line top; spacing is extra
    // pixels per character; codes below 32 are skipped.
    void drawLeft(const char* text, int x, int y, int spacing);
    void drawRight(const char* text, int rightX, int y, int spacing);
    void drawCentred(const char* text, int leftX, int rightX, int y, int spacing);

    struct Impl;
    Impl* impl;
};

// A program at the controls in place of the devices (the demo's autopilot): while one is set,
// the SDL backend answers Kit::keyDown, the mouse and its buttons from it.
class KitInputSource {
  public:
    virtual ~KitInputSource() = default;
    virtual bool keyDown(int index) const = 0;
    virtual int mouseX() const = 0;
    virtual int mouseY() const = 0;
    virtual bool leftButtonDown() const = 0;
    virtual bool rightButtonDown() const = 0;
};

// Lets two running copies of the game take turns at a record: an advisory lock on the file
// path + ".lock" beside it, held while the object lives (and the temporaries that saves cut off
// by a crash left beside the record are cleared away as it is taken). Where none can be had
// within two seconds (a file system that refuses locks, a copy stopped while holding it) the
// holder goes ahead unguarded, as if there were no other copy.
class KitFileLock {
  public:
    explicit KitFileLock(const std::string& path);
    ~KitFileLock();
    KitFileLock(const KitFileLock&) = delete;
    KitFileLock& operator=(const KitFileLock&) = delete;

  private:
    intptr_t handle = -1;
};

namespace Kit {

// Kit key indices.
enum Key : int {
    KeyLeft = 0,
    KeyUp = 1,
    KeyDown = 2,
    KeyRight = 3,
    KeySpace = 4,
    KeyLeftShift = 5,
    KeyReturn = 7,
    KeyBackspace = 22,
    KeyEscape = 24,
    KeyA = 25, // A..Z are 25..50
    KeyZ = 50,
    Key0 = 51, // 0..9 are 51..60
    Key9 = 60,
    KeyNone = 100,
};

// The controller's buttons the game reads, in the order of the runner's pad words.
enum PadButton : int {
    PadA = 0,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadStart,
    PadLeftShoulder,
    PadRightShoulder,
    PadDpadUp,
    PadDpadDown,
    PadDpadLeft,
    PadDpadRight,
    PAD_BUTTON_COUNT,
    PadNone = -1,
};

// The controller that plays (the first one connected that is still there), as levels.
struct PadState {
    bool connected = false;
    float leftX = 0.0f, leftY = 0.0f; // the sticks, -1..1 each, y down
    float rightX = 0.0f, rightY = 0.0f;
    float leftTrigger = 0.0f, rightTrigger = 0.0f; // 0..1
    bool buttons[PAD_BUTTON_COUNT] = {};
};

// Null when no window object can be made.
// renderer: accepted and ignored, the kit takes the accelerated renderer wherever there is one.
KitWindow* newWindow(int renderer);
KitGraphic* newGraphic();

bool keyDown(int index);
// Always in the 800 x 600 logical pixels, whatever the window's size.
int mouseX();
int mouseY();
bool leftButtonDown();
bool rightButtonDown();
// Disconnected while an input source is at the controls.
PadState pad();
void hideMouseCursor();
// Null gives the controls back to the devices.
void setInputSource(KitInputSource* source);
KitInputSource* inputSource();
// Writes the frame last presented, as the window showed it (fade cover included), as an
// 800 x 600 PNG file. False when it cannot (the headless kit keeps no pixels).
bool saveFrame(const char* pngPath);

uint32_t milliseconds();

// The names a person writes in the settings file: keys by the kit's own names (A-Z, 0-9, Left,
// Up, Down, Right, Space, LShift, Return, Backspace, Escape), pad buttons by the controller
// layer's names ("a", "start", "leftshoulder", "dpup"...), both in any case. KeyNone or PadNone
// for a name that is none of them; the name functions answer "" for an index that has none.
int keyNamed(const std::string& name);
const char* keyName(int key);
int padButtonNamed(const std::string& name);
const char* padButtonName(int button);

void initPaths();
// The executable's directory joined with name ('\' and '/' both separate); see kit/common/KitPaths.h.
const char* dataPath(const char* name);

// Every file the game reads is opened through this: only a regular file (a symlink to one
// counts) opens, without ever waiting; a named pipe, a device or a directory counts as missing.
// Null when missing; the caller closes the file.
std::FILE* openForReading(const char* path);

// Where a record the game writes (the high score) lives: the executable's directory when that is
// writable, else the per-user data directory; empty when there is neither (play on unsaved).
std::string recordPath(const char* name);
// Replaces the file at path with the bytes so that a crash or a failed write leaves either the
// old content or the new one, never a broken file. False when the new content did not land,
// with the reason in failure.
bool writeFileDurably(const std::string& path, const void* bytes, std::size_t size, std::string& failure);

// The per-user settings file's path ($XDG_CONFIG_HOME/vortane/name, else ~/.config/vortane/name,
// an empty variable counting as unset), its folder made on the way; empty when there is no home.
std::string configPath(const char* name);

} // namespace Kit
