// X11MessageBox: the message box of MessageBoxA (Win32.h) drawn with Xlib on
// the X display, for the platform layer only. Implements a caption, a text of
// one or more lines and one "OK" button, centred on the screen, waiting until
// the player answers; leaves out icons, other buttons and an owner window.
// Drawn with the server's own "fixed" font (or its Unicode form where the
// server has it), which every X server carries, so a box shows on a bare
// server too; SDL's box needs fonts a bare server lacks and is the fall-back
// where this one cannot show.
//
// The box stays above the other windows where the desktop allows: it asks a
// window manager for the "above" state, and where none runs it raises itself
// again whenever another window (a game window shown a moment later) covers
// it; there it takes the keyboard only when no window holds it, so that a
// running game keeps it. Boxes do not raise themselves over each other. Its
// window carries the process's id (_NET_WM_PID) so that it can be found by
// process.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Shows the box and returns once the player has pressed OK, Enter, Space or
// Escape (pressed and let go in the box), or closed it; true then. False at
// once, with nothing shown, when there is no X display or not even the
// "fixed" font. caption and text are UTF-8; characters the font lacks show
// as "?".
bool platformShowX11MessageBox(const std::string& caption, const std::string& text);

// The lines that text (UTF-8) is shown in when no line may be wider than
// widest, as widthOf measures a line in the same unit. The text's own line
// breaks are kept; further breaks go where a space was (the space is
// dropped), and a word wider than a whole line (a long folder name) is cut
// after a "/" where that keeps at least half a line, else after its last
// character that fits, at least one. No other character is changed, added or
// dropped.
std::vector<std::string> platformWrapMessageLines(const std::string& text, int widest,
                                                  const std::function<int(const std::string&)>& widthOf);
