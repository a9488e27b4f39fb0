#include "game/widgets/VLSignedMeter.h"

#include "game/widgets/VLSkin.h"

namespace
{
constexpr D3DCOLOR centreLineColor = 0xFFFFFFFF;
constexpr int frameAllowance = 13; // width the frame's ends take from the bar's room, pixels
constexpr int barTop = 4;          // bar and centre line, pixels below the top edge
constexpr int barHeight = 16;      // pixels
constexpr int centreLineWidth = 2; // pixels
} // namespace

VLSignedMeter::VLSignedMeter(ZEScreen* owner, VLSkin* skin)
    : VLGUIComponent(owner, skin, nullptr)
{
}

int VLSignedMeter::barLength() const
{
    int half = (width - frameAllowance) / 2;
    return (int)((float)half * value);
}

void VLSignedMeter::render()
{
    if (!skin)
        return;
    skin->fill(x, y, width, height, skin->panelColor);
    skin->drawFrame(x, y, width, height);
    int centre = x + width / 2;
    skin->fill(centre - 1, y + barTop, centreLineWidth, barHeight, centreLineColor);
    // The bar starts one pixel clear of the centre line on either side.
    int length = barLength();
    if (length > 0)
        skin->fill(centre + 1, y + barTop, length, barHeight, skin->highlightColor);
    else if (length < 0)
        skin->fill(centre + length - 1, y + barTop, -length, barHeight, skin->highlightColor);
}
