// Loads each picture file once and hands the same Sprite to everyone who names that file.
#pragma once

#include "render/Sprite.h"

#include <map>
#include <memory>
#include <string>

class TextureCache {
  public:
    // Never null: a file that failed to load gives (and keeps giving) a Sprite without a picture.
    Sprite* get(const std::string& fileName);

  private:
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
};

// The program's one cache, made and destroyed by the Application.
extern TextureCache* textureCache;
