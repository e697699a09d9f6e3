// Every picture of the game, drawn from scratch. Sheet layouts are the ones the game cuts them by.
#pragma once

#include "Canvas.h"

Picture playerSheet();
Picture shieldPicture();
Picture normalShotPicture();
Picture powerShotPicture();
Picture bombPicture();

// The sheets are cut as the data set's table says.
Picture enemySheet(int kind);
// Types 0 to 4 (files bonus2 to bonus6).
Picture bonusSheet(int type);
// In greys only, so the game can tint it.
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
