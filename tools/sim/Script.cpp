// Parsing of the runner's script lines; strict, so a typing slip in a test script shows at once.
#include "tools/sim/Script.h"

#include "kit/Kit.h"
#include "kit/common/Words.h"

#include <charconv>
#include <map>
#include <vector>

namespace {

// Turns a script line into a Command or an error message, without touching the program.
// parseCommand drops the comment, splits the rest into words and chooses by the first: "type" and
// "pad" have parsers of their own, "down" and "up" look up a key, and the other words go through a
// table that gives their number of integers. Limits are checked here, so the runner can use the
// values unchecked. keyForCharacter serves both this check and the runner's typing, which keeps
// the two in agreement.
constexpr long long maxCount = 1'000'000'000LL;
constexpr int maxCoordinate = 100'000;

std::string stripComment(const std::string& line) {
    // Without a '#' find gives npos and substr keeps the whole line. The cut comes before the
    // command is known, so "type a#b" types only "a".
    std::string body = line.substr(0, line.find('#'));
    // Takes off the '\r' of a CRLF line end, and also blanks at the end of a "type" text.
    while (!body.empty() && (body.back() == '\r' || body.back() == ' ' || body.back() == '\t'))
        body.pop_back();
    return body;
}

// The number must fill the whole word: "5x" stops before the end and is refused, as are "+5" and a
// value too big for long long. On failure value may already have been changed, so callers must not
// use it then.
bool parseNumber(const std::string& word, long long low, long long high, long long& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

const std::map<std::string, int>& namedKeys() {
    static const std::map<std::string, int> keys = {
        {"Left", Kit::KeyLeft},      {"Up", Kit::KeyUp},
        {"Down", Kit::KeyDown},      {"Right", Kit::KeyRight},
        {"Space", Kit::KeySpace},    {"LShift", Kit::KeyLeftShift},
        {"Return", Kit::KeyReturn},  {"Backspace", Kit::KeyBackspace},
        {"Escape", Kit::KeyEscape},  {"MouseLeft", MOUSE_LEFT},
        {"MouseRight", MOUSE_RIGHT},
    };
    return keys;
}

bool parseKey(const std::string& word, int& key) {
    // A one-character name is a capital or a digit and means the key itself: "down A" holds the A
    // key without shift, and "down a" is refused.
    if (word.size() == 1) {
        bool shifted = false;
        const char c = word[0];
        return ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) && keyForCharacter(c, key, shifted);
    }
    const auto entry = namedKeys().find(word);
    if (entry == namedKeys().end()) return false;
    key = entry->second;
    return true;
}

// The position in this table is the button index that parsePad stores, so "Start" gives 5, and the
// order must match the kit's. Each button needs a word: a missing entry would be a null pointer,
// which the comparison there cannot read.
constexpr const char* padButtonWords[Kit::PAD_BUTTON_COUNT] = {
    "A",      "B",        "X",        "Y",         "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};

bool parseFloat(const std::string& word, float low, float high, float& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "nan" parses as a float but fails both comparisons, so it is refused like any value out of
    // range.
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

bool parseSide(const std::string& word, bool& right) {
    right = word == "right";
    return right || word == "left";
}

// pad connect | disconnect | stick SIDE X Y | trigger SIDE V | down B | up B
bool parsePad(const std::vector<std::string>& args, Command& command, std::string& error) {
    const std::string what = args.size() >= 2 ? args[1] : "";
    const std::size_t count = args.size();
    // The word count is part of each condition here, so a form with too few or too many words
    // falls through to the general message at the end. So does a side other than left or right.
    if ((what == "connect" || what == "disconnect") && count == 2) {
        command.kind = what == "connect" ? CommandKind::PadConnect : CommandKind::PadDisconnect;
        return true;
    }
    if (what == "stick" && count == 5 && parseSide(args[2], command.right)) {
        if (!parseFloat(args[3], -1.0f, 1.0f, command.padX) ||
            !parseFloat(args[4], -1.0f, 1.0f, command.padY)) {
            error = "a stick's axes go from -1 to 1";
            return false;
        }
        command.kind = CommandKind::PadStick;
        return true;
    }
    if (what == "trigger" && count == 4 && parseSide(args[2], command.right)) {
        if (!parseFloat(args[3], 0.0f, 1.0f, command.padX)) {
            error = "a trigger goes from 0 to 1";
            return false;
        }
        command.kind = CommandKind::PadTrigger;
        return true;
    }
    if ((what == "down" || what == "up") && count == 3) {
        for (int button = 0; button < Kit::PAD_BUTTON_COUNT; ++button) {
            if (args[2] != padButtonWords[button]) continue;
            command.kind = what == "down" ? CommandKind::PadDown : CommandKind::PadUp;
            command.key = button;
            return true;
        }
        error = "no pad button '" + args[2] + "'";
        return false;
    }
    error = "'pad' takes connect, disconnect, stick left|right X Y, trigger left|right V, down B or up B";
    return false;
}

struct Shape {
    CommandKind kind;
    int numbers; // how many integer arguments follow the word
};

// The commands whose arguments are all integers. A new one needs an entry here and a case in
// Runner::execute; one that takes a single number gets it in count, one that takes two gets them
// in x and y.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"ticks", {CommandKind::Ticks, 1}}, {"frames", {CommandKind::Frames, 1}},
        {"mouse", {CommandKind::Mouse, 2}}, {"click", {CommandKind::Click, 2}},
        {"dump", {CommandKind::Dump, 0}},   {"skipto", {CommandKind::SkipTo, 1}},
        {"quit", {CommandKind::Quit, 0}},   {"autopilot", {CommandKind::Autopilot, 1}},
    };
    return table;
}

bool parseNumbered(const Shape& shape, const std::vector<std::string>& args, Command& command,
                   std::string& error) {
    // The command word is counted in args, hence the 1: "mouse 10 20" has three words for two
    // numbers.
    if (static_cast<int>(args.size()) != shape.numbers + 1) {
        error = "'" + args[0] + "' takes " + std::to_string(shape.numbers) + " number(s)";
        return false;
    }
    command.kind = shape.kind;
    if (shape.numbers == 1) {
        // The runner stores the wave less one, so a 0 would become -1.
        const long long low = shape.kind == CommandKind::SkipTo ? 1 : 0;
        if (!parseNumber(args[1], low, maxCount, command.count)) {
            error = "bad count '" + args[1] + "'";
            return false;
        }
    } else if (shape.numbers == 2) {
        long long x = 0, y = 0;
        if (!parseNumber(args[1], -maxCoordinate, maxCoordinate, x) ||
            !parseNumber(args[2], -maxCoordinate, maxCoordinate, y)) {
            error = "bad position '" + args[1] + " " + args[2] + "'";
            return false;
        }
        // The coordinate limit lies well within int, so nothing is lost in the cast.
        command.x = static_cast<int>(x);
        command.y = static_cast<int>(y);
    }
    return true;
}

bool parseType(const std::string& body, Command& command, std::string& error) {
    // Works on the line, not on the split words, so that several blanks inside the text survive.
    // The first "type" found is the command itself, since only blanks can stand before it. The
    // blanks after it are skipped, and if nothing follows, the text is empty and the command is
    // still valid.
    const std::string::size_type start = body.find_first_not_of(" \t", body.find("type") + 4);
    command.text = start == std::string::npos ? "" : body.substr(start);
    for (const char c : command.text) {
        int key = 0;
        bool shifted = false;
        if (!keyForCharacter(c, key, shifted)) {
            error = std::string("no key types '") + c + "'";
            return false;
        }
    }
    command.kind = CommandKind::Type;
    return true;
}

} // namespace

bool keyForCharacter(char c, int& key, bool& shifted) {
    shifted = c >= 'A' && c <= 'Z';
    // Counts on the kit's indices for A to Z and for 0 to 9 being consecutive: 'C' and 'c' both
    // give KeyA + 2 and differ only in shifted.
    if (c >= 'A' && c <= 'Z')
        key = Kit::KeyA + (c - 'A');
    else if (c >= 'a' && c <= 'z')
        key = Kit::KeyA + (c - 'a');
    else if (c >= '0' && c <= '9')
        key = Kit::Key0 + (c - '0');
    else if (c == ' ')
        key = Kit::KeySpace;
    else
        return false;
    return true;
}

bool parseCommand(const std::string& line, Command& command, std::string& error) {
    // Clears what an earlier line may have left, and makes a blank or comment line succeed with
    // kind None.
    command = Command{};
    const std::string body = stripComment(line);
    const std::vector<std::string> args = splitWords(body);
    if (args.empty()) return true;
    const std::string& word = args[0];
    if (word == "type") return parseType(body, command, error);
    if (word == "pad") return parsePad(args, command, error);
    if (word == "down" || word == "up") {
        if (args.size() != 2 || !parseKey(args[1], command.key)) {
            error = "'" + word + "' takes one key name";
            return false;
        }
        command.kind = word == "down" ? CommandKind::Down : CommandKind::Up;
        return true;
    }
    const auto shape = shapes().find(word);
    if (shape == shapes().end()) {
        error = "unknown command '" + word + "'";
        return false;
    }
    return parseNumbered(shape->second, args, command, error);
}
