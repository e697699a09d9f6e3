// A small JSON writer for the runner's dumps: keys in the order written, floats in their
// shortest exact form so a dump pins a state bit for bit.
#pragma once

#include <string>

class JsonWriter {
  public:
    JsonWriter& beginObject(const char* key = nullptr);
    JsonWriter& endObject();
    JsonWriter& beginArray(const char* key = nullptr);
    JsonWriter& endArray();
    JsonWriter& value(const char* key, const std::string& text);
    JsonWriter& value(const char* key, const char* text);
    JsonWriter& value(const char* key, long long number);
    JsonWriter& value(const char* key, int number) { return value(key, static_cast<long long>(number)); }
    JsonWriter& value(const char* key, float number);
    JsonWriter& value(const char* key, bool flag);
    const std::string& text() const { return out; }

  private:
    void separate(const char* key);
    std::string out;
    bool first = true;
};

// Quoted and escaped; bytes of the game's code page above 127 come out as \u00XX.
std::string jsonQuote(const std::string& text);
