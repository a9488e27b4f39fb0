// Announcement: one message of the match screen, a goal or a dead ball, shown
// in the middle of the screen in the big font with an optional picture above
// it. A plain record held by value in the AnnouncementQueue; the picture
// belongs to whoever made it (the match screen's goal picture).
#pragma once

#include <string>

struct ZEImage;

struct Announcement
{
    std::string text;            // drawn with the big font
    ZEImage* picture = nullptr;  // drawn above the text, or null; not owned

    Announcement() = default;
    Announcement(const std::string& text, ZEImage* picture) : text(text), picture(picture) {}
};
