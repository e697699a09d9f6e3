// The phrase file's lines: a carriage return before a line feed is dropped, and a line ends after
// its line feed or at the length limit, so a file without line ends still gives short phrases.
#include "game/PhraseFile.h"

namespace {

// False at the end of the file.
bool readPhraseLine(std::FILE* file, std::string& line) {
    line.clear();
    while (line.size() < PHRASE_LINE_LENGTH) {
        int c = std::fgetc(file);
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file);
        }
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !line.empty();
}

} // namespace

std::vector<std::string> readPhrases(std::FILE* file) {
    std::vector<std::string> phrases;
    std::string line;
    while (phrases.size() < MAX_PHRASES && readPhraseLine(file, line))
        phrases.push_back(line);
    return phrases;
}
