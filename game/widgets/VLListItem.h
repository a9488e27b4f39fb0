// VLListItem: one row of a VLList: its text, the picture at its left and the
// badge at its right end. A plain record that the owner screen appends to the
// list's items; the pictures are the screen's and are not owned by the row.
#pragma once

#include <string>

struct ZEImage;

struct VLListItem
{
    std::string text;         // the row's text
    ZEImage* icon = nullptr;  // picture at the row's left; null draws none
    ZEImage* badge = nullptr; // picture at the right end, drawn only by a list that shows badges; may be null
};
