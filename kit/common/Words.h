// The words of a line of text a person wrote (a settings value, a key's name, a runner script
// line).
#pragma once

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// Split at runs of white space; none for a blank text.
inline std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// The same word whatever the case of its letters, as people write key and button names.
inline bool sameWord(const std::string& word, const char* name) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return word.size() == std::strlen(name) &&
           std::equal(word.begin(), word.end(), name,
                      [&lower](char a, char b) { return lower(a) == lower(b); });
}
