// Building the menu, coming back to it, and what its four buttons do.
#include "frontend/MainMenu.h"

#include "audio/SoundManager.h"
#include "base/DataSet.h"
#include "base/Globals.h"
#include "frontend/ButtonStrip.h"
#include "frontend/OptionsOverlay.h"
#include "game/FadeText.h"
#include "game/FlyingHead.h"
#include "gui/GameFont.h"
#include "kit/Kit.h"

#include <algorithm>
#include <vector>

MainMenu* mainMenu = nullptr;

namespace {

const char* const clickSound = "optionselected.ogg";
const char* const flyingHeadName = "flying head";
constexpr int faderSteps = 60;
constexpr float backgroundZoom = 2.2f;
constexpr int firstButtonY = 300;
constexpr int buttonGap = 10;
constexpr int titleRestY = 20;
constexpr int titleSteps = 50;
constexpr int creditsMode = -1; // shown for 900 ticks

struct CreditLine {
    int y;
    const char* text;
};
const CreditLine creditLines[] = {
    {500, "Programming: the Vortane team          Graphics: Vortane's own art generator"},
    {520, "Game design: the Vortane team          Holy baby graphics: Vortane's own art generator"},
    {550, "Vortane, 2006, by the Vortane team - sound and music made by its own generator"},
};

void newGameClicked() {
    mainMenu->startGame();
}
void optionsClicked() {
    mainMenu->showOptions();
}
void creditsClicked() {
    mainMenu->showCredits();
}
void quitClicked() {
    SoundManager::playSound(clickSound);
    quitRequested = true;
}

void switchTree(SceneNode& node, bool on) {
    node.setActive(on);
    node.setDescendantsActive(on);
}

} // namespace

MainMenu::MainMenu() : fader(faderSteps) {
    SoundManager::soundFolder = "data\\sfx\\";
    name = "mainmenu";
    mainMenu = this;
    for (SceneNode* child : members())
        addChild(child);
    game.setActive(false);
    options.setActive(false);
    background.load("data\\gfx\\menuback.tga");
    background.scale = backgroundZoom;
    setUpButtons();
    font = new KitText(Kit::dataPath(GAME_FONT_FILE));
    for (Button* button : buttons())
        button->font = font;
    setUpTitle();
    arrow.load("data\\gfx\\mouse.tga");
    pointer.sprite = &arrow;
    currentPointer = &pointer;
    SoundManager::playMusic(DataSet::MENU_MUSIC);
    options.fromMainMenu = true;
}

MainMenu::~MainMenu() {
    const auto held = members();
    const std::vector<SceneNode*> current = children;
    for (SceneNode* child : current) {
        if (std::find(held.begin(), held.end(), child) == held.end()) removeChild(child, true);
    }
    delete font;
    if (currentPointer == &pointer) currentPointer = nullptr;
    if (mainMenu == this) mainMenu = nullptr;
}

std::array<Button*, 4> MainMenu::buttons() {
    return {&newGameButton, &optionsButton, &creditsButton, &quitButton};
}

std::array<SceneNode*, 8> MainMenu::members() {
    return {&newGameButton, &optionsButton, &creditsButton, &quitButton,
            &game,          &titleSlide,    &fader,         &options};
}

// The idle and hover strips of one picture; without a pressed picture a held button shows hover.
void MainMenu::setUpButtons() {
    copyButtonStrip(buttonNormal, BUTTON_IDLE_STRIP_TOP);
    copyButtonStrip(buttonHover, BUTTON_HOVER_STRIP_TOP);
    struct Entry {
        Button* button;
        void (*onClick)();
        const char* label;
    };
    const Entry entries[] = {{&newGameButton, newGameClicked, "New Game"},
                             {&optionsButton, optionsClicked, "Options"},
                             {&creditsButton, creditsClicked, "Credits"},
                             {&quitButton, quitClicked, "Quit"}};
    int y = firstButtonY;
    for (const Entry& entry : entries) {
        entry.button->normalSprite = &buttonNormal;
        entry.button->hoverSprite = &buttonHover;
        entry.button->onClick = entry.onClick;
        entry.button->x = (SCREEN_WIDTH - buttonNormal.srcWidth) / 2;
        entry.button->y = y;
        entry.button->label = entry.label;
        y += buttonNormal.srcHeight + buttonGap;
    }
}

// The title drops from just above the screen; the last step carries it 2 % past its rest.
void MainMenu::setUpTitle() {
    title.load("data\\gfx\\title.png");
    // Loading sets the source rectangle to the whole picture, its size truncated.
    const int x = (SCREEN_WIDTH - title.srcWidth) / 2;
    titleSlide.setup(&title, x, -title.srcHeight, x, titleRestY, titleSteps);
}

void MainMenu::draw() {
    background.draw(0, 0);
}

// Back from a game or from the options. Only a game changes the music, so only then do the
// title and the menu track start over.
void MainMenu::onActivate() {
    fadeScreenIn();
    currentPointer = &pointer;
    setDescendantsActive(true);
    switchTree(game, false);
    switchTree(options, false);
    if (SoundManager::currentMusicName != DataSet::MENU_MUSIC) {
        titleSlide.progress = 0;
        SoundManager::playMusic(DataSet::MENU_MUSIC);
    }
}

ModalOverlay* MainMenu::newInGameOptions() {
    return new OptionsOverlay();
}

void MainMenu::startGame() {
    removeChildrenNamed(flyingHeadName, true);
    SoundManager::playSound(clickSound);
    fadeScreenOut();
    switchTree(*this, false);
    switchTree(game, true);
    game.startNewGame();
}

void MainMenu::showOptions() {
    removeChildrenNamed(flyingHeadName, true);
    SoundManager::playSound(clickSound);
    switchTree(options, true);
    for (Button* button : buttons())
        button->setActive(false);
}

// Each click adds three more lines, even while earlier ones still show; the head comes once.
void MainMenu::showCredits() {
    if (!hasChildNamed(flyingHeadName)) addChild(new FlyingHead());
    SoundManager::playSound(clickSound);
    for (const CreditLine& line : creditLines) {
        auto* text = new FadeText(line.text, creditsMode);
        text->y = line.y;
        addChild(text);
    }
}
