// vortane-save-loop: saves high-score records one after another until it is killed, and checks
// afterwards that the record on disk is whole. The durable-save test kills it at random moments.
//   vortane-save-loop save DIR FIRST    saves the records FIRST, FIRST+1, ... ("saving N" and
//                                       "saved N" on stdout around each save)
//   vortane-save-loop check DIR HELD    reads the record back after a kill; the progress log
//                                       comes on stdin, HELD is the score held before the
//                                       round. Prints the score now held; exits 1 on a broken
//                                       record or one that is neither the old nor the new.
#include "base/HighScoreFile.h"
#include "kit/headless/HeadlessKit.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// Names of many lengths, so that a record torn anywhere could not pass for a whole one.
std::string nameFor(long score) {
    return std::string(static_cast<std::size_t>(score % 40), static_cast<char>('a' + score % 26));
}

void say(const char* what, long score) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %ld\n", what, score);
    // Straight to the descriptor: what was said is out before the kill can land.
    if (::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) std::exit(3);
}

int saveForever(long first) {
    for (long score = first;; ++score) {
        say("saving", score);
        if (!writeHighScore(nameFor(score), static_cast<int>(score))) return 2;
        say("saved", score);
    }
}

bool holds(const std::string& bytes, long score) {
    const HighScoreRecord record =
        decodeHighScore(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return bytes == encodeHighScore(nameFor(score), static_cast<int>(score)) && record.score == score &&
           record.name == nameFor(score);
}

int check(const std::string& dir, long held) {
    long saving = held, saved = held;
    std::string word;
    long score = 0;
    while (std::cin >> word >> score)
        (word == "saved" ? saved : saving) = score;
    std::ifstream file(dir + "/highscore.dat", std::ios::binary);
    // Before the first save lands there is no record at all, and that is the old state too.
    if (!file && held == 0) {
        std::printf("0\n");
        return 0;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const long candidate : {saved, saving}) {
        if (holds(bytes, candidate)) {
            std::printf("%ld\n", candidate);
            return 0;
        }
    }
    std::fprintf(stderr, "save-loop: the record (%zu bytes) is neither %ld nor %ld\n", bytes.size(), saved,
                 saving);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vortane-save-loop save|check DIR NUMBER\n");
        return 2;
    }
    HeadlessKit::setDataDirectory(argv[2]);
    const long number = std::strtol(argv[3], nullptr, 10);
    const std::string mode = argv[1];
    if (mode == "save") return saveForever(number);
    if (mode == "check") return check(argv[2], number);
    return 2;
}
