// A picture that moves on its own, as a widget shows it: stepped once a tick and drawn at a
// screen place. The widget needs nothing of what the picture shows.
#pragma once

class AnimatedPicture {
  public:
    virtual ~AnimatedPicture() = default;
    virtual void animate() = 0;
    virtual void drawFrameAt(int screenX, int screenY) const = 0;
    virtual int frameWidth() const = 0;
};
