// One-pixel rectangle frames, for the panels of the message box, the HUD and the minimap.
#pragma once

class KitGraphic;

// Four lines of alpha 1: top, left, right, bottom.
void drawRectOutline(KitGraphic& graphic, float x1, float y1, float x2, float y2, float r, float g, float b);
