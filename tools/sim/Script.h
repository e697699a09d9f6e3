// The runner's script language: one command a line, '#' starts a comment.
#pragma once

#include <string>

enum class CommandKind {
    None,
    Ticks,
    Frames,
    Mouse,
    Down,
    Up,
    Click,
    Type,
    Dump,
    SkipTo,
    Autopilot,
    Quit,
    PadConnect,
    PadDisconnect,
    PadStick,
    PadTrigger,
    PadDown,
    PadUp,
};

// What "down" and "up" name besides the kit's keys.
constexpr int MOUSE_LEFT = -1;
constexpr int MOUSE_RIGHT = -2;

struct Command {
    CommandKind kind = CommandKind::None; // None: a blank or comment line
    long long count = 0;                  // ticks, frames, the wave of skipto
    int x = 0;
    int y = 0;
    int key = 0;                    // kit key index, MOUSE_LEFT or MOUSE_RIGHT; a Kit::PadButton for the pad
    bool right = false;             // the pad's right stick or trigger, else its left
    float padX = 0.0f, padY = 0.0f; // a stick's axes (-1..1), a trigger's value in padX (0..1)
    std::string text;
};

// False with a message in error when the line is not a command.
bool parseCommand(const std::string& line, Command& command, std::string& error);

// The kit key index of one character of a "type" text and whether it needs the shift key;
// false for a character no key types.
bool keyForCharacter(char c, int& key, bool& shifted);
