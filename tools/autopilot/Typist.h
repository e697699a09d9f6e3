// Types a text into the name field as fingers do: every key pressed for one tick and released
// for one, with the left Shift held over the release of a capital (the field types on release).
#pragma once

#include "tools/autopilot/Controls.h"

#include <cstddef>
#include <string>
#include <vector>

class Typist {
  public:
    // Queues the text and then Enter; characters no key types are left out.
    void start(const std::string& text);
    bool busy() const { return next < steps.size(); }
    // Holds this tick's keys (and only those).
    void step(Controls& controls);

  private:
    struct Step {
        int key; // Kit::KeyNone for a tick with no letter down
        bool shift;
    };
    std::vector<Step> steps;
    std::size_t next = 0;
};
