// The message box's lines: a text wider than the screen allows is broken into
// lines that fit, with every character of it kept, and a long folder breaks
// after one of its slashes. Measured here as the server's fixed font measures,
// the same width for every character.
#include "platform/X11MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Six pixels per character, as the fixed font; a UTF-8 character counts once.
int fixedWidth(const std::string& line)
{
    int characters = 0;
    for (char byte : line)
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return 6 * characters;
}

// The text without the spaces and line breaks between its words.
std::string withoutBreaks(const std::string& text)
{
    std::string kept;
    for (char byte : text)
        if (byte != ' ' && byte != '\n')
            kept += byte;
    return kept;
}
} // namespace

TEST(X11MessageBox, LinesFitAndKeepEveryCharacter)
{
    const std::string saves = "/home/somebody/.local/share/games-of-a-very-long-name/vorlan-saves-from-the-old-machine";
    const std::string message =
        "Vorlan is already running with these saves (" + saves + "); this copy ends without touching them.";
    const struct
    {
        std::string text;
        int widest;  // pixels
        std::vector<std::string> lines;
    } cases[] = {
        {"Could not create device.", 600, {"Could not create device."}},
        {"", 600, {""}},
        // Breaks go where spaces were; the text's own breaks stay.
        {"one two three four", 6 * 9, {"one two", "three", "four"}},
        {"one two\nthree four", 6 * 40, {"one two", "three four"}},
        // A folder wider than a line breaks after a slash that keeps at least
        // half a line, else where the line is full.
        {"(/aaaa/bbbbbbbbbb/cc);", 6 * 12, {"(/aaaa/", "bbbbbbbbbb/", "cc);"}},
        {"(/a/bbbbbbbbbbbbbbbbbb);", 6 * 10, {"(/a/bbbbbb", "bbbbbbbbbb", "bb);"}},
        // A character is never split, even one wider than a line.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 6 * 2,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"ab", 4, {"a", "b"}},
        // The running copy's message over a long folder on a 1024-pixel screen.
        {message, 1024 * 3 / 4 - 28,
         {"Vorlan is already running with these saves",
          "(/home/somebody/.local/share/games-of-a-very-long-name/vorlan-saves-from-the-old-machine); this copy "
          "ends without touching",
          "them."}},
        {message, 6 * 60,
         {"Vorlan is already running with these saves",
          "(/home/somebody/.local/share/games-of-a-very-long-name/",
          "vorlan-saves-from-the-old-machine); this copy ends without", "touching them."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.widest) + " px");
        const std::vector<std::string> lines = platformWrapMessageLines(c.text, c.widest, fixedWidth);
        EXPECT_EQ(lines, c.lines);
        std::string joined;
        for (const std::string& line : lines)
        {
            EXPECT_LE(fixedWidth(line), std::max(c.widest, 6)) << line;
            joined += line;
        }
        EXPECT_EQ(withoutBreaks(joined), withoutBreaks(c.text));
    }
}
