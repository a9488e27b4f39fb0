// HelpScreen: the four pages of built-in help (introduction and rod control;
// rod selection and the other keys; rules and achievements; settings), and a
// fifth on the game pad's controls while a pad is plugged in, with
// buttons for the previous page, the next page and leaving. Opened from the
// main menu and from the player menu, each of which sets backScreen first;
// the page shown stays as it was between visits. Made by the application
// object and owned by it until the game is deleted.
#pragma once

#include "game/screens/ReturningScreen.h"

#include <string>
#include <vector>

class VLButton;

class HelpScreen : public ReturningScreen
{
public:
    static constexpr int helpPages = 4;
    static constexpr int wrappedLines = 30;  // lines of a page that wrap; later ones never do
    static constexpr int lineWidth = 964;    // pixels, the wrap width of those lines
    static constexpr int textX = 30;         // the page's top-left corner, pixels
    static constexpr int textY = 95;

    VLButton* previousButton;          // "previous"; owned by the screen's components
    VLButton* nextButton;              // "next"; owned by the screen's components
    VLButton* exitButton;              // "back", EXIT FROM HELP; owned by the screen's components
    int pageCount = helpPages;         // number of pages
    int page = 0;                      // the page shown, 0..pageCount - 1; kept between visits
    std::vector<int> lineWidths;       // wrap width of each of the first thirty lines of a page, pixels

    // Framed, titled "HELP", with the three buttons; the first page, so
    // "PREVIOUS PAGE" starts disabled.
    HelpScreen(ZERenderer* renderer, FoosballGame* app);

    // The menu frame, then on pass 2 the page's text.
    void render(int pass) override;
    // "back" returns to the opener, "previous" and "next" turn the page
    // while there is one to turn to.
    void onAction(const std::string& name) override;
    // The pad starts on NEXT PAGE while there is one, else on EXIT FROM HELP.
    VLGUIComponent* padFirstFocus() override;

    // "previous" is enabled past the first page, "next" before the last.
    void updatePageButtons();
    // The text wrapped at lineWidths in the small font from (30, 95), its
    // bracketed words in the highlight colour.
    void drawPage(const std::string& text);

    // A fifth page while a game pad is plugged in: the pad's controls.
    void update(float dt) override;
    // The pad's page, as pageText's pages are written.
    static const char* padPageText();

    // The text drawn for the page shown: the built-in page, or the pad's
    // page while a pad is plugged in; null for no page.
    const char* shownText() const;

    // The built-in text of page 0..3, its lines joined by LF; null for any
    // other number. A line holding only "|" stands for an empty line: the
    // character has no glyph and draws as a blank.
    static const char* pageText(int page);
};
