// The runner's JSON writer.
#include "tools/sim/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

// Appends JSON to one string, with a single flag that says whether the next item goes without a
// comma. Opening a bracket sets the flag, and writing an item or closing a bracket clears it, so
// no stack of levels is needed: in {"a":[1],"b":2} the closed array leaves the flag clear and "b"
// gets its comma. Nothing checks nesting, so callers must pair each begin with its end.
void JsonWriter::separate(const char* key) {
    if (!first) out += ',';
    first = false;
    if (key != nullptr) {
        out += jsonQuote(key);
        out += ':';
    }
}

JsonWriter& JsonWriter::beginObject(const char* key) {
    separate(key);
    out += '{';
    first = true;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out += '}';
    first = false;
    return *this;
}

JsonWriter& JsonWriter::beginArray(const char* key) {
    separate(key);
    out += '[';
    first = true;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out += ']';
    first = false;
    return *this;
}

JsonWriter& JsonWriter::value(const char* key, const std::string& text) {
    separate(key);
    out += jsonQuote(text);
    return *this;
}

// Without this overload a literal would convert to bool and print as true. The text must not be
// null.
JsonWriter& JsonWriter::value(const char* key, const char* text) {
    return value(key, std::string(text));
}

JsonWriter& JsonWriter::value(const char* key, long long number) {
    separate(key);
    out += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(const char* key, float number) {
    separate(key);
    if (!std::isfinite(number)) {
        out += "null"; // JSON has no infinities; a broken state still gives a readable dump
        return *this;
    }
    char buffer[32];
    // No terminator is written, so the end comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(const char* key, bool flag) {
    separate(key);
    out += flag ? "true" : "false";
    return *this;
}

std::string jsonQuote(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Through a signed char, 0xE9 would widen to a negative int and print as ffffffe9 instead
        // of 00e9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}
