// The phrase file: one short arcade taunt a line, each well under the game's 89-character read.
#include "Phrases.h"

#include <fstream>

namespace {

// Keeps a fixed table of phrases and writes it to a text file, one phrase a line in table order.
// The array takes its length from its entries, so adding or removing a phrase needs no other
// change here. An entry must not contain a line break, which would turn it into two lines of the
// file.
const char* const PHRASES[] = {
    "Another wave. Another pile of bug goo.",
    "They breed. You shred. Simple.",
    "Squash them before they squash you!",
    "No bug gets past this ship. Not one.",
    "The swarm is hungry. Feed it lasers.",
    "Bugs in space. Nobody hears them pop.",
    "Lock on, light up, clean up.",
    "Fire first. Ask questions never.",
    "Every bug you miss is a bug that bites.",
    "Your guns are thirsty. Give them a drink.",
    "Splat them all, sort them out later.",
    "This sector needs an exterminator. That's you.",
    "Hold the trigger. Hold the line.",
    "Big bugs, small bugs, dead bugs.",
    "The eater is growing. Don't let it.",
    "Bring the bomb. Bring the noise.",
    "They came for a feast. Serve them a blast.",
    "Turn this sector into a bug graveyard.",
    "Faster, pilot! They smell fear!",
    "Crawl, fly or wobble: they all explode.",
    "Nothing personal, bugs. Just business.",
    "More bugs? More fun.",
    "Keep moving. Standing still is for targets.",
    "Green, orange, red: all the same when they burst.",
    "Zap first, sweep the goo later.",
    "The void is yours. Take it back.",
    "Clear the skies. Leave no antenna standing.",
    "Space is big. Your aim is bigger.",
    "They multiply. You divide them. With fire.",
    "Sting this, bug!",
    "Fly like lightning. Hit like thunder.",
    "Here comes the swarm. Time to mow.",
    "The hive sent its best. Send them back in pieces.",
    "Your shields hum. Your guns sing.",
    "Breathe in. Aim. Obliterate.",
    "Welcome to the bug zapper, little ones.",
    "Every wave is a little louder. So are you.",
    "Eat lasers, space vermin!",
    "No mercy for the many-legged.",
    "Light them up like a neon sign.",
    "Another day, another swarm, another high score.",
    "Don't blink. They won't.",
    "Burn bright, pilot. Burn them brighter.",
    "Wings, legs, teeth. None of it bulletproof.",
    "The galaxy called. It wants its bugs gone.",
    "Stay sharp. Stay fast. Stay alive.",
    "Bugs to the left of you, bugs to the right. Fire!",
    "One ship. One trigger. Zero bugs.",
};

} // namespace

// Opening for output empties a file that is already there. Folders are not created, so a path into
// a missing one fails to open and gives false.
bool writePhrases(const std::string& path) {
    // Binary mode keeps each line end a single byte; text mode on Windows would write two.
    std::ofstream out(path, std::ios::binary);
    for (const char* phrase : PHRASES)
        out << phrase << '\n';
    // Stream errors stick, so this one test reports a failed open as well as a write error met in
    // the loop.
    return static_cast<bool>(out);
}
