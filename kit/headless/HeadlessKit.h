// Controls and records of the headless kit backend: tests and tools set the input and the clock
// and read back every draw call of a frame. Only code linked with kit/headless may call these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KitGraphic;

namespace HeadlessKit {

enum class Op { Region, RegionEx, FillBox, StrokeLine, Text };

struct DrawCall {
    Op op;
    const KitGraphic* graphic; // null for text
    std::string picture;       // the path the graphic was loaded from, or the font path for text
    // Region: sx1 sy1 sx2 sy2 dx dy mirrorX mirrorY; RegionEx: sx1 sy1 sx2 sy2 dx dy angle zoom
    // alpha mirrorX mirrorY pivotX pivotY; FillBox/StrokeLine: x1 y1 x2 y2 r g b a;
    // Text: x y spacing (x is the left edge the text starts at).
    float args[13];
    float tint[4]; // the graphic's tint (or the text colour) at the time of the call
    int blendMode;
    std::string text;
    int pixelHeight; // text only
};

// Input as the game will read it through Kit::keyDown and friends.
void setKey(int index, bool down);
void setMouse(int x, int y);
void setButtons(bool left, bool right);
// Lets go of every key and mouse button (the pad keeps its state).
void releaseAll();

// The pad as Kit::pad reports it. A pad (dis)connected starts at rest; each value set stays
// until changed, and reads only while connected. Axis values are clamped to their ranges.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
void setPadConnected(bool connected);
void setPadAxis(PadAxis axis, float value);
void setPadButton(int button, bool down);

// The clock. presentFrame advances it as a 60 Hz display would: n frames after setMilliseconds(t)
// it reads t + n * 1000 / 60 (truncated), so no drift builds up.
void setMilliseconds(uint32_t ms);

// The data directory that Kit::dataPath resolves against (default: the executable's own).
void setDataDirectory(const std::string& dir);

// Draw calls made since the last presentFrame, and those of the last presented frame.
const std::vector<DrawCall>& pendingDraws();
const std::vector<DrawCall>& lastFrame();
uint64_t framesPresented();
float fadeLevel();
bool fullScreen();
bool cursorHidden();

// Makes every later durable file write (Kit::writeFileDurably) meet a fault, as a full disk
// or a crash would: Write stops it half-way through the new bytes, Rename before the new file
// replaces the old one. None lets writes through again.
enum class FileFault { None, Write, Rename };
void setFileFault(FileFault fault);

// Standard output carries the bytes as written: Windows would turn each line feed into CR LF,
// and a tool's output is one file on every platform.
void keepStandardOutputBinary();

// Makes the window report closing, as if the user had closed it.
void requestClose();

// Every KitSound::startEffect since the last call, oldest first, as the effect's file name
// without its directories ("shoot1.ogg"), whether or not the file loaded. Music is not logged
// (SoundManager::currentMusicName names the track). Taking the log empties it.
std::vector<std::string> takeSoundLog();

} // namespace HeadlessKit
