// vortane-save-loop: saves high-score records one after another until it is killed, and checks
// afterwards that the record on disk is whole. The durable-save test kills it at random moments;
// the race test runs two saving copies of the game at once.
//   vortane-save-loop save DIR FIRST    saves the records FIRST, FIRST+1, ... ("saving N" and
//                                       "saved N" on stdout around each save)
//   vortane-save-loop check DIR HELD    reads the record back after a kill; the progress log
//                                       comes on stdin, HELD is the score held before the
//                                       round. Prints the score now held; exits 1 on a broken
//                                       record or one that is neither the old nor the new.
//   vortane-save-loop race DIR SECONDS  two writer processes save scores for SECONDS, now better
//                                       and now worse than the record, while this one reads it
//                                       throughout. Prints the figures; exits 1 on a broken read,
//                                       a record that got worse, a failed save, a writer with
//                                       fewer than 200 saves or a best score that did not stay.
#include "base/HighScoreFile.h"
#include "kit/headless/HeadlessKit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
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

constexpr int writers = 2;
constexpr long leastSaves = 200;
// A score is the time it is made at, less up to this: as if its game had ended a while ago.
constexpr long lateness = 50000;

struct WriterReport {
    long saves = 0;
    long failed = 0;
    long best = -1; // the best score of the saves that landed
};

long microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// Scores are even for the first writer and odd for the second, so each read tells whose it is.
WriterReport saveUntil(int writer, std::chrono::steady_clock::time_point start, long seconds) {
    std::mt19937 random(static_cast<unsigned>(writer) + 1);
    WriterReport report;
    const long end = seconds * 1000000;
    for (long now = microsecondsSince(start); now < end; now = microsecondsSince(start)) {
        const long score = (lateness + now - static_cast<long>(random() % lateness)) * writers + writer;
        const bool saved = writeHighScore(nameFor(score), static_cast<int>(score));
        ++report.saves;
        if (saved) report.best = std::max(report.best, score);
        report.failed += saved ? 0 : 1;
    }
    return report;
}

pid_t startWriter(int writer, std::chrono::steady_clock::time_point start, long seconds, int& reportFd) {
    int ends[2];
    if (::pipe(ends) != 0) std::exit(2);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        const WriterReport report = saveUntil(writer, start, seconds);
        const bool told = ::write(ends[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
        ::_exit(told ? 0 : 2);
    }
    ::close(ends[1]);
    reportFd = ends[0];
    return pid;
}

std::string recordBytes(const std::string& dir) {
    std::ifstream file(dir + "/highscore.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int race(const std::string& dir, long seconds) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pids[writers];
    int reportFds[writers];
    for (int writer = 0; writer < writers; ++writer)
        pids[writer] = startWriter(writer, start, seconds, reportFds[writer]);
    long reads = 0, broken = 0, worse = 0, seen = -1;
    long seenFrom[writers] = {};
    int running = writers;
    while (running > 0) {
        const std::string bytes = recordBytes(dir);
        if (!bytes.empty() || seen >= 0) {
            const HighScoreRecord record =
                decodeHighScore(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            ++reads;
            if (!holds(bytes, record.score)) ++broken;
            if (record.score < seen) ++worse;
            if (record.score != seen && record.score >= 0) ++seenFrom[record.score % writers];
            seen = std::max(seen, static_cast<long>(record.score));
        }
        for (int writer = 0; writer < writers; ++writer)
            if (pids[writer] > 0 && ::waitpid(pids[writer], nullptr, WNOHANG) == pids[writer]) {
                pids[writer] = 0;
                --running;
            }
    }
    WriterReport reports[writers];
    long best = -1;
    bool enough = true, noneFailed = true;
    for (int writer = 0; writer < writers; ++writer) {
        if (::read(reportFds[writer], &reports[writer], sizeof reports[writer]) !=
            static_cast<ssize_t>(sizeof reports[writer]))
            reports[writer] = WriterReport{};
        enough = enough && reports[writer].saves >= leastSaves;
        noneFailed = noneFailed && reports[writer].failed == 0;
        best = std::max(best, reports[writer].best);
    }
    const bool bestStayed = holds(recordBytes(dir), best);
    std::printf(
        "save-race: %ld s, saves %ld and %ld (%ld and %ld failed), %ld reads, %ld broken, %ld worse than "
        "before, records seen from each writer %ld and %ld, best score %s\n",
        seconds, reports[0].saves, reports[1].saves, reports[0].failed, reports[1].failed, reads, broken,
        worse, seenFrom[0], seenFrom[1], bestStayed ? "on disk" : "lost");
    return broken == 0 && worse == 0 && enough && noneFailed && bestStayed ? 0 : 1;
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
    if (mode == "race") return race(argv[2], number);
    return 2;
}
