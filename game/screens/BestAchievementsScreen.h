// BestAchievementsScreen: the table of the ten best won matches of all
// profiles (the game state's achievement list): rank, player, result, the
// beaten opponent's name and picture. The main menu sets backScreen and
// switches here; BACK returns there. The rows are read from the game state
// every frame, the pictures once per visit. Made by the application object
// and owned by it until the game is deleted.
#pragma once

#include "game/screens/ReturningScreen.h"

#include <vector>

struct ZETextureHandle;

class BestAchievementsScreen : public ReturningScreen
{
public:
    // The table, screen pixels.
    static constexpr int tableX = 250;
    static constexpr int tableY = 160;
    static constexpr int tableWidth = 520;
    static constexpr int tableHeight = 365;
    static constexpr int rows = 10;          // rows drawn, filled or not
    static constexpr int rowPitch = 34;      // pixels from one row to the next
    static constexpr int firstTextY = 195;   // text line of row 0
    static constexpr int firstRowLineY = 217; // the line under row 0
    static constexpr int rankX = 257;
    static constexpr int nameX = 287;
    static constexpr int resultX = 487;
    static constexpr int opponentX = 557;
    static constexpr int pictureX = 738;
    static constexpr int pictureSize = 32;   // drawn size of a 128 x 128 opponent picture

    std::vector<ZETextureHandle*> rowPictures; // opponent picture per achievement, list order; taken at entry

    // Framed, titled "BEST ACHIEVEMENTS", with the BACK button.
    BestAchievementsScreen(ZERenderer* renderer, FoosballGame* app);

    // Takes the opponent picture of every achievement in the list.
    void onEnter() override;
    // The menu frame, then on pass 2 the table with one row per achievement.
    void render(int pass) override;

    // Achievement rows shown: the list's length, at most ten.
    int shownRows() const;
};
