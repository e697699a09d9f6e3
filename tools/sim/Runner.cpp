// The runner's commands: time passes only through real main-loop passes, input only through the
// headless kit, so a script plays exactly what a person at the controls would.
#include "tools/sim/Runner.h"

#include "app/Application.h"
#include "game/Game.h"
#include "kit/Kit.h"
#include "kit/headless/HeadlessKit.h"
#include "tools/autopilot/HeadlessHands.h"
#include "tools/sim/Dump.h"

#include <cstdio>

// Carries out one parsed command at a time on a live Application. Commands that take time run
// main-loop passes until enough ticks or passes have gone by; the others change the headless kit's
// input or the game at once, and the program meets the change in the next pass. Keys and buttons
// stay as set until a later command changes them. The caller should ask finished between commands,
// since a quit command only sets a flag and the program can also end during a pass.
bool Runner::finished() const {
    return quitSeen || !app.shouldContinue();
}

void Runner::runTicks(long long count) {
    // The target is a value of the program's own tick counter, so passes are repeated until the
    // ticks have really happened, however many passes that takes. If the program ends first, the
    // wait is cut short without an error.
    const uint64_t target = app.ticksRun + static_cast<uint64_t>(count);
    while (app.ticksRun < target && app.shouldContinue())
        app.runPass();
}

void Runner::runFrames(long long count) {
    for (long long i = 0; i < count && app.shouldContinue(); ++i)
        app.runPass();
}

void Runner::setInput(int key, bool down) {
    // The kit takes both buttons in one call, so the state of each is remembered here; otherwise
    // pressing the right one would let go of a held left one.
    if (key == MOUSE_LEFT || key == MOUSE_RIGHT) {
        (key == MOUSE_LEFT ? leftButton : rightButton) = down;
        HeadlessKit::setButtons(leftButton, rightButton);
    } else {
        HeadlessKit::setKey(key, down);
    }
}

// The name field reads a key on its release tick, with LShift as it is then: a capital keeps
// LShift held through that tick.
void Runner::pressFor1Tick(int key, bool shifted) {
    if (shifted) setInput(Kit::KeyLeftShift, true);
    setInput(key, true);
    runTicks(1);
    setInput(key, false);
    // The release gets a tick of its own. In "aa" the second press would otherwise follow the
    // release with no pass between them, and the two would look like one long press.
    runTicks(1);
    if (shifted) setInput(Kit::KeyLeftShift, false);
}

Game* Runner::game() const {
    // Looked up afresh on each call, so no pointer is kept to a game that may since have been
    // replaced.
    return app.root != nullptr ? dynamic_cast<Game*>(app.root->find("game")) : nullptr;
}

bool Runner::skipTo(long long wave, std::string& error) {
    Game* running = game();
    if (running == nullptr || !running->active) {
        error = "skipto needs a running game";
        return false;
    }
    running->removeChildrenNamed("enemy", true);
    running->removeChildrenNamed("explosion", true);
    // One below the wanted wave: skipto 5 stores 4. No pass runs here, so the game reacts only in
    // later ticks. The parser's limits, 1 to 1,000,000,000, keep the result within int and not
    // below 0.
    running->wave = static_cast<int>(wave - 1);
    return true;
}

// The autopilot decides before every pass and then lets go of everything, so the script
// carries on from a clean state.
void Runner::runAutopilot(long long count) {
    autopilotPlayed = true;
    const uint64_t target = app.ticksRun + static_cast<uint64_t>(count);
    while (app.ticksRun < target && app.shouldContinue()) {
        handToHeadlessKit(autopilot.decide(*app.root));
        app.runPass();
    }
    HeadlessKit::releaseAll();
    // The remembered buttons must follow releaseAll, or the next change of one button would send
    // the other's old state to the kit again.
    leftButton = false;
    rightButton = false;
}

bool Runner::execute(const Command& command, std::string& error) {
    switch (command.kind) {
    case CommandKind::None:
        return true;
    case CommandKind::Ticks:
        runTicks(command.count);
        return true;
    case CommandKind::Frames:
        runFrames(command.count);
        return true;
    case CommandKind::Mouse:
        HeadlessKit::setMouse(command.x, command.y);
        return true;
    case CommandKind::Down:
        setInput(command.key, true);
        return true;
    case CommandKind::Up:
        setInput(command.key, false);
        return true;
    case CommandKind::Click:
        // The pointer moves first, so the press already happens at the new position.
        HeadlessKit::setMouse(command.x, command.y);
        pressFor1Tick(MOUSE_LEFT, false);
        return true;
    case CommandKind::Type:
        for (const char c : command.text) {
            int key = 0;
            bool shifted = false;
            // The result can be ignored because parseType refused any text with a character this
            // function does not know.
            keyForCharacter(c, key, shifted);
            pressFor1Tick(key, shifted);
        }
        return true;
    case CommandKind::Dump:
        std::printf("%s\n", dumpState(app, game(), autopilotPlayed ? &autopilot.record() : nullptr).c_str());
        return true;
    case CommandKind::SkipTo:
        return skipTo(command.count, error);
    case CommandKind::Autopilot:
        runAutopilot(command.count);
        return true;
    case CommandKind::Quit:
        quitSeen = true;
        return true;
    case CommandKind::PadConnect:
    case CommandKind::PadDisconnect:
        HeadlessKit::setPadConnected(command.kind == CommandKind::PadConnect);
        return true;
    case CommandKind::PadStick:
        HeadlessKit::setPadAxis(command.right ? HeadlessKit::PadAxis::RightX : HeadlessKit::PadAxis::LeftX,
                                command.padX);
        HeadlessKit::setPadAxis(command.right ? HeadlessKit::PadAxis::RightY : HeadlessKit::PadAxis::LeftY,
                                command.padY);
        return true;
    case CommandKind::PadTrigger:
        HeadlessKit::setPadAxis(command.right ? HeadlessKit::PadAxis::RightTrigger
                                              : HeadlessKit::PadAxis::LeftTrigger,
                                command.padX);
        return true;
    case CommandKind::PadDown:
    case CommandKind::PadUp:
        HeadlessKit::setPadButton(command.key, command.kind == CommandKind::PadDown);
        return true;
    }
    return true;
}
