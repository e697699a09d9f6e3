// Every picture of the game, drawn from scratch. Sheet layouts are the ones the game cuts them by.
#pragma once

#include "Canvas.h"

Picture playerSheet();
Picture shieldPicture();
Picture normalShotPicture();
Picture powerShotPicture();
Picture bombPicture();

// Kinds 0 to 8: 256 x 192, twelve 64 x 64 frames, four to a row.
Picture enemySheet(int kind);
// Types 0 to 4 (files bonus2 to bonus6): 320 x 256, nineteen 64 x 64 frames, five to a row.
Picture bonusSheet(int type);
// 400 x 480, thirty 80 x 80 frames, five to a row, in greys only.
Picture explosionSheet();

// Variants 0 to 3 (files backgrd1 to backgrd4), opaque and seamless.
Picture spaceTile(int variant);
Picture fogTile();
Picture menuBackground();

Picture crosshairPicture();
Picture arrowPicture();
Picture titlePicture();
Picture buttonStrips();
Picture sliderKnob();

Picture babyBodyPicture();
Picture babyHeadPicture();
