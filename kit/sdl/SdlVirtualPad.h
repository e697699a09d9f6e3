// Test-only: a virtual controller plugged into SDL's game controller layer, as a player's pad
// would be, so the display tests drive the real backend's hot-plug and mapping.
#pragma once

namespace SdlVirtualPad {

// The axes in the order of Kit::PadState's fields: left x, left y, right x, right y, left and
// right trigger.
enum Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

// Plugs a pad in; its handle for the calls below, or -1 when SDL refuses one. The controller
// layer sees it on the next presented frame.
int attach();
void detach(int pad);
// button: a Kit::PadButton. value: -1..1 for a stick, 0..1 for a trigger.
void setButton(int pad, int button, bool down);
void setAxis(int pad, Axis axis, float value);

} // namespace SdlVirtualPad
