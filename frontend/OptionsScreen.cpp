// The options panel reacts to the mouse through fixed boxes around its words; the sliders are
// its children, so a slider's movement reaches the sound manager on the following tick.
#include "frontend/OptionsScreen.h"

#include "audio/SoundManager.h"
#include "base/Globals.h"
#include "base/PlayerInput.h"
#include "frontend/ButtonStrip.h"
#include "frontend/PlayerSettings.h"
#include "game/Game.h"
#include "gui/GameFont.h"
#include "kit/Kit.h"

#include <cstdint>

namespace {

const char* const clickSound = "optionselected.ogg";
constexpr int sliderX = 330;
constexpr int musicSliderY = 210;
constexpr int soundSliderY = 250;
constexpr int sliderMargin = 20;
constexpr int trackEndSpace = 35; // the track's right end the knob never reaches

// Every bound is exclusive: a press exactly on a box's edge does nothing.
struct HitBox {
    int left, right, top, bottom;
    bool contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};
constexpr HitBox yesBox{340, 365, 295, 315};
constexpr HitBox noBox{380, 403, 295, 315};
constexpr HitBox backBox{555, 595, 427, 445};
constexpr HitBox backToMainBox{206, 301, 427, 445};

struct Colour {
    float r, g, b, a;
};
constexpr Colour white{1, 1, 1, 1};
constexpr Colour green{0, 1, 0, 1};
constexpr Colour red{1, 0, 0, 1};

void setColour(KitText& text, const Colour& colour) {
    text.setColour(colour.r, colour.g, colour.b, colour.a);
}

} // namespace

OptionsScreen::OptionsScreen() : panel(Kit::newGraphic()) {
    marker.load("data\\gfx\\bluemarker.tga");
    addChild(&soundSlider);
    addChild(&musicSlider);
    soundVolumeShown = SoundManager::effectsVolume;
    musicVolumeShown = SoundManager::musicVolume;
    font = new KitText(Kit::dataPath(GAME_FONT_FILE));
    copyButtonStrip(track, BUTTON_IDLE_STRIP_TOP);
    for (Slider* slider : {&musicSlider, &soundSlider}) {
        slider->trackSprite = &track;
        slider->knobSprite = &marker;
        slider->x = sliderX;
    }
    musicSlider.y = musicSliderY;
    soundSlider.y = soundSliderY;
    const int knobOffsetY = (track.srcHeight - marker.srcHeight) / 2;
    const int length = track.srcWidth - trackEndSpace;
    musicSlider.setGeometry(sliderMargin, length, knobOffsetY);
    soundSlider.setGeometry(sliderMargin, length, knobOffsetY);
    musicSlider.setValue(musicVolumeShown);
    soundSlider.setValue(soundVolumeShown);
    fromMainMenu = false;
}

OptionsScreen::~OptionsScreen() {
    delete font;
    delete panel;
}

bool OptionsScreen::update() {
    if (PlayerInput::pointerDown()) {
        pressAt(static_cast<int16_t>(PlayerInput::pointerX()), static_cast<int16_t>(PlayerInput::pointerY()));
    }
    applySliders();
    return true;
}

// The button is read as a level: while it is held over "Yes" or "No" the click sounds and the
// setting is applied again every tick (the window only switches when the setting changes).
void OptionsScreen::pressAt(int mx, int my) {
    if (yesBox.contains(mx, my)) {
        SoundManager::playSound(clickSound);
        setFullScreen(true);
        fullScreenPicked = true;
    } else if (noBox.contains(mx, my)) {
        SoundManager::playSound(clickSound);
        setFullScreen(false);
        fullScreenPicked = true;
    } else if (backBox.contains(mx, my)) {
        goBack();
    } else if (!fromMainMenu && backToMainBox.contains(mx, my)) {
        backToMain();
    }
}

// In the menu the screen brings the menu back itself; in a game the overlay sees the screen
// switched off and closes.
void OptionsScreen::goBack() {
    SoundManager::playSound(clickSound);
    if (fromMainMenu) {
        if (SceneNode* menu = find("..")) menu->setActive(true);
    }
    leave();
}

// The screen's parent is the overlay, whose parent is the menu that holds the game.
void OptionsScreen::backToMain() {
    SoundManager::playSound(clickSound);
    if (auto* game = dynamic_cast<Game*>(find("../../game"))) game->requestEnd();
    leave();
}

// What the player set here is kept for the next run.
void OptionsScreen::leave() {
    keepPlayerSettings(fullScreenPicked);
    fullScreenPicked = false;
    setActive(false);
}

void OptionsScreen::applySliders() {
    if (musicSlider.value != musicVolumeShown) {
        musicVolumeShown = musicSlider.value;
        SoundManager::setMusicVolume(musicVolumeShown);
    }
    if (soundSlider.value != soundVolumeShown) {
        soundVolumeShown = soundSlider.value;
        SoundManager::setEffectsVolume(soundVolumeShown);
    }
}

void OptionsScreen::draw() {
    panel->fillBox(200, 150, 600, 450, 0.29f, 0.57f, 0.66f, 0.5f);
    font->drawCentred("Options", 200, 600, 160, 0);
    font->drawLeft("Back", 560, 430, 0);
    if (!fromMainMenu) font->drawLeft("Back To Main", 210, 430, 0);
    font->drawLeft("Music Volume:", 220, 220, 0);
    font->drawLeft("Sound Volume:", 220, 260, 0);
    font->drawLeft("Full Screen:", 220, 300, 0);
    font->drawLeft("/", 368, 300, 0);
    // The current choice shows in colour, the other word in white.
    setColour(*font, fullScreen ? green : white);
    font->drawLeft("Yes", 340, 300, 0);
    setColour(*font, fullScreen ? white : red);
    font->drawLeft("No", 383, 300, 0);
    setColour(*font, white);
}
