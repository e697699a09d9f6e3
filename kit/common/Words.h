// The words of a line of text a person wrote (a settings value, a runner script line).
#pragma once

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
