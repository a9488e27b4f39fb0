// VLList: a list of eleven rows under a header (the main menu's profiles, the
// player menu's opponents). The cursor lights a row's text with the hover
// sound; pressing the left button selects the row under it, or clears the
// selection on the header and on empty rows, with the click sound, and
// reports the list's action name either way. It does not scroll: the owner
// keeps at most eleven items. Made and owned by its screen, which fills
// `items` and reads `selected`.
#pragma once

#include "game/widgets/VLGUIComponent.h"
#include "game/widgets/VLListItem.h"

#include <string>
#include <vector>

class ZEFont;

class VLList : public VLGUIComponent
{
public:
    static constexpr int listWidth = 220;   // pixels
    static constexpr int headerHeight = 22; // pixels
    static constexpr int stripHeight = 5;   // accent strip under the header, pixels
    static constexpr int rowHeight = 22;    // pixels
    static constexpr int rowCount = 11;     // rows drawn and room for items

    int selected = -1;             // selected row, -1 for none; read by the owner
    int visibleRows = rowCount;    // number of rows drawn
    std::string caption;           // header text
    std::vector<VLListItem> items; // the rows, filled by the owner
    int hoveredRow = -1;           // row under the cursor, -1 for none
    ZEFont* font;                  // caption and rows; not owned
    std::string name;              // action name given to the screen's onAction
    bool showBadges;               // draw each row's badge at the right end

    // 220 x 269: the header, the strip and eleven rows; nothing selected.
    VLList(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds, const std::string& name, const std::string& caption,
           ZEFont* font, bool showBadges);

    // The row under a point y pixels below the list's top: 0 for the first
    // row, negative on the header and the strip; it may lie past the items.
    static int rowAt(int y);

    // Selects the row (-1 for none) with the click sound; reports nothing.
    void select(int row);
    // Removes every item and the selection; the hovered row stays.
    void clear();

    void render() override;
    void onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    void onMouseDown(int x, int y) override;

    // The pad: a list with rows takes the focus; the pointer stands on the
    // selected row (the first row without one); up and down press the row
    // above or below as the mouse would, and leave the list at its ends.
    bool padFocusable() const override { return !items.empty(); }
    void padPoint(int& px, int& py) const override;
    bool padStep(int direction, bool fromDPad, bool repeated) override;

private:
    bool validRow(int row) const;
};
