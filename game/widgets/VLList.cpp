/*
 * Draws a fixed eleven-row list under a header and an accent strip, maps pointer heights to rows
 * with rowAt, and turns mouse presses and pad steps into a selection plus an action report to the
 * owner screen. selected and hoveredRow are the shared state: the mouse and pad handlers set them
 * through select after testing rows with validRow, and render reads them to place the highlight
 * bar and colour the row texts. Rows past the items are drawn as empty stripes and count as no
 * row.
 */
#include "game/widgets/VLList.h"

#include "engine/gui/ZEFont.h"
#include "engine/gui/ZEScreen.h"
#include "engine/render/ZEImage.h"
#include "engine/render/ZERenderer.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr D3DCOLOR pictureColor = 0xFFFFFFFF;
constexpr int rowsTop = VLList::headerHeight + VLList::stripHeight; // first row, pixels below the top
// Offsets inside the list and its rows, pixels.
constexpr int captionLeft = 4;
constexpr int captionTop = 6;
constexpr int iconLeft = 4;
constexpr int iconTop = 1;
constexpr int textLeft = 38;
constexpr int textTop = 7;
constexpr int badgeFromRight = 22;
constexpr int badgeTop = 2;
} // namespace

VLList::VLList(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds, const std::string& name,
               const std::string& caption, ZEFont* font, bool showBadges)
    : VLGUIComponent(owner, skin, guiSounds), caption(caption), font(font), name(name), showBadges(showBadges)
{
    width = listWidth;
    height = rowsTop + rowCount * rowHeight;
}

// The 2 * rowHeight offset keeps the dividend non-negative over the header, since integer division
// truncates toward zero: y = 10 gives (10 + 44 - 27) / 22 - 2 = -1, where plain (10 - 27) / 22
// would give row 0.
int VLList::rowAt(int y)
{
    // Row r covers y = 27 + 22r .. 48 + 22r; the header and the strip give -2 or -1.
    return (y + 2 * rowHeight - rowsTop) / rowHeight - 2;
}

bool VLList::validRow(int row) const
{
    return row >= 0 && row < (int)items.size();
}

void VLList::select(int row)
{
    // The click plays even when row is -1, as for a press off the items.
    playClick();
    selected = row;
}

void VLList::clear()
{
    items.clear();
    selected = -1;
}

void VLList::render()
{
    if (!skin)
        return;
    ZERenderer* renderer = skin->renderer;
    skin->fill(x, y, width, headerHeight, skin->panelColor);
    skin->fill(x, y + headerHeight, width, stripHeight, skin->accentColor);
    if (font)
        renderer->drawText(*font, x + captionLeft, y + captionTop, caption, skin->textColor);
    for (int i = 0; i < visibleRows; ++i)
        skin->fill(x, y + rowsTop + rowHeight * i, width, rowHeight, i % 2 == 0 ? skin->rowColor : skin->altRowColor);
    // The highlight goes over the row stripes and before the texts, so the texts are drawn on top
    // of it.
    if (selected >= 0)
        skin->fill(x, y + rowsTop + rowHeight * selected, width, rowHeight, skin->highlightColor);
    for (int i = 0; i < (int)items.size(); ++i)
    {
        const VLListItem& item = items[i];
        int rowTop = y + rowsTop + rowHeight * i;
        if (item.icon)
            renderer->drawImage(*item.icon, x + iconLeft, rowTop + iconTop, pictureColor);
        // The selected row's text stays in the text colour on the highlight.
        D3DCOLOR color = (i == hoveredRow && i != selected) ? skin->highlightColor : skin->textColor;
        if (font)
            renderer->drawText(*font, x + textLeft, rowTop + textTop, item.text, color);
        if (showBadges && item.badge)
            renderer->drawImage(*item.badge, x + width - badgeFromRight, rowTop + badgeTop, pictureColor);
    }
    skin->drawFrame(x, y, width, height);
}

void VLList::onMouseMove(int x, int y)
{
    (void)x;
    int row = rowAt(y);
    if (!validRow(row))
    {
        hoveredRow = -1;
        return;
    }
    // Only a change of row sounds, so moving within one row stays quiet; leaving the items resets
    // the row so re-entering sounds again.
    if (row != hoveredRow)
        playHover();
    hoveredRow = row;
}

void VLList::onMouseLeave()
{
    hoveredRow = -1;
}

void VLList::onMouseDown(int x, int y)
{
    (void)x;
    // The list acts as the button goes down: a press off the items clears
    // the selection, with the same click, and is reported all the same.
    int row = rowAt(y);
    if (!validRow(row))
        row = -1;
    select(row);
    // Setting hoveredRow to the pressed row keeps the selected row out of the hover colour right
    // after the press.
    hoveredRow = row;
    reportAction(name);
}

void VLList::padPoint(int& px, int& py) const
{
    int row = validRow(selected) ? selected : 0;
    px = x + width / 2;
    // With row 2 selected the pointer stands at y + 27 + 44 + 11 = y + 82, the middle of that row.
    py = y + headerHeight + stripHeight + rowHeight * row + rowHeight / 2;
}

bool VLList::padStep(int direction, bool fromDPad, bool repeated)
{
    (void)fromDPad;
    (void)repeated;
    int row;
    if (direction == padDown)
        row = validRow(selected) ? selected + 1 : 0;
    else if (direction == padUp)
        row = validRow(selected) ? selected - 1 : -1;
    else
        return false;
    if (!validRow(row))
        return false;
    select(row);
    hoveredRow = row;
    // The pad reports the action just as a mouse press does, so the owner reacts to the new
    // selection either way.
    reportAction(name);
    return true;
}
