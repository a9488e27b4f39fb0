// InitScreen: the loading screen. The application makes it current without a
// fade at the end of its first start-up stage; it shows the loading picture
// and "LOADING GAME...", runs the second start-up stage in the first update
// after it has been drawn, and fades to the main menu. Held only as the
// renderer's current screen; never current again afterwards, never destroyed.
#pragma once

#include "game/screens/VLScreen.h"

class InitScreen : public VLScreen
{
public:
    ZETextureHandle* loadingPicture; // "loadingpic.png"; belongs to the resource cache
    bool drawn = false;              // set by every render
    bool loaded = false;             // the second stage has run (and the change to the main menu has begun)

    // Unframed, without widgets and without a mouse pointer; shown at once.
    InitScreen(ZERenderer* renderer, FoosballGame* app);

    // Once the screen has been drawn: FoosballGame::loadResources (once), then
    // the change to the main menu, unless the second stage failed.
    void update(float dt) override;
    // Pass 2: the picture and the text; every pass marks the screen drawn.
    void render(int pass) override;
};
