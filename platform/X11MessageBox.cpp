#include "platform/X11MessageBox.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include <unistd.h>

namespace
{
// The box's look, in pixels and 0xRRGGBB.
const int kMargin = 14;          // around the text and below the button
const int kLineGap = 3;          // between two lines of text
const int kButtonWidth = 80;     // at least; wider when its caption is
const int kButtonPadding = 8;    // around the button's caption, each side
const int kNarrowest = 220;      // a box never narrower, however short its text
const unsigned kBackground = 0xE4E2DE;
const unsigned kTextColour = 0x000000;
const unsigned kButtonFace = 0xCFCCC6;
const unsigned kButtonEdge = 0x5A5852;
// The widest box, as a share of the screen's width: wide enough for a
// sentence and a folder on one line, narrow enough to read as a message.
const int kWidestShareNumerator = 3, kWidestShareDenominator = 4;

// The fonts in the order they are tried: the Unicode form of the server's
// fixed font where it has one, else "fixed" itself, which every server has.
const char* const kFonts[] = {"-misc-fixed-medium-r-semicondensed--13-*-*-*-*-*-iso10646-1", "fixed"};

const char* const kButtonCaption = "OK";

// The next character of text from byte at, as a code point; at moves past it.
// A byte that starts no valid UTF-8 sequence is one character, U+FFFD.
unsigned nextCodePoint(const std::string& text, size_t& at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (more < 0 || at + more > text.size())
        return 0xFFFD;
    unsigned code = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (next & 0x3F);
    }
    at += more;
    return code;
}

// Where each character of text starts, and the text's end.
std::vector<size_t> characterBounds(const std::string& text)
{
    std::vector<size_t> bounds;
    size_t at = 0;
    while (at < text.size())
    {
        bounds.push_back(at);
        nextCodePoint(text, at);
    }
    bounds.push_back(text.size());
    return bounds;
}

// How much of word (wider than widest) goes on a line of its own: the bytes
// up to a cut after a "/" or after the last character that fits.
size_t cutOfWord(const std::string& word, int widest, const std::function<int(const std::string&)>& widthOf)
{
    const std::vector<size_t> bounds = characterBounds(word);
    size_t fits = bounds[1];   // one character, even one wider than a line
    size_t afterSlash = 0;
    for (size_t i = 1; i < bounds.size(); ++i)
    {
        if (widthOf(word.substr(0, bounds[i])) > widest)
            break;
        fits = bounds[i];
        if (word[bounds[i] - 1] == '/')
            afterSlash = bounds[i];
    }
    if (afterSlash > 0 && widthOf(word.substr(0, afterSlash)) * 2 >= widest)
        return afterSlash;
    return fits;
}

// The font's glyph for each character of text, "?" for those it lacks.
std::vector<XChar2b> glyphsOf(const XFontStruct* font, const std::string& text)
{
    std::vector<XChar2b> glyphs;
    size_t at = 0;
    while (at < text.size())
    {
        unsigned code = nextCodePoint(text, at);
        unsigned row = code >> 8, column = code & 0xFF;
        // A font of one row (Latin-1) numbers its characters by column alone.
        if (code > 0xFFFF || row < font->min_byte1 || row > font->max_byte1 || column < font->min_char_or_byte2 ||
            column > font->max_char_or_byte2)
        {
            row = 0;
            column = '?';
        }
        XChar2b glyph;
        glyph.byte1 = static_cast<unsigned char>(row);
        glyph.byte2 = static_cast<unsigned char>(column);
        glyphs.push_back(glyph);
    }
    return glyphs;
}

int textWidth(const XFontStruct* font, const std::string& text)
{
    std::vector<XChar2b> glyphs = glyphsOf(font, text);
    return glyphs.empty() ? 0 : XTextWidth16(const_cast<XFontStruct*>(font), glyphs.data(), (int)glyphs.size());
}

void drawText(Display* display, Window window, GC gc, const XFontStruct* font, int x, int baseline,
              const std::string& text)
{
    std::vector<XChar2b> glyphs = glyphsOf(font, text);
    if (!glyphs.empty())
        XDrawString16(display, window, gc, x, baseline, glyphs.data(), (int)glyphs.size());
}

unsigned long pixelOf(Display* display, Colormap colours, unsigned rgb, unsigned long otherwise)
{
    XColor colour;
    colour.red = (unsigned short)(((rgb >> 16) & 0xFF) * 0x101);
    colour.green = (unsigned short)(((rgb >> 8) & 0xFF) * 0x101);
    colour.blue = (unsigned short)((rgb & 0xFF) * 0x101);
    colour.flags = DoRed | DoGreen | DoBlue;
    return XAllocColor(display, colours, &colour) ? colour.pixel : otherwise;
}

// A window that goes away while the box looks at the windows above it is no
// fault of the box; nor is a focus the server refuses. Without this the
// handler in force (SDL's, or Xlib's own) would end the process.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

struct ShownBox
{
    Display* display = nullptr;
    Window root = 0;
    Window window = 0;
    XFontStruct* font = nullptr;
    GC gc = nullptr;
    Atom boxMark = 0;           // on every box of ours, so that boxes do not raise over each other
    Atom deleteWindow = 0;
    bool managed = false;       // a window manager runs: it keeps the box above
    std::vector<std::string> lines;
    int width = 0, height = 0;  // pixels
    int lineHeight = 0;         // pixels from one baseline to the next
    XRectangle button{};        // in the box
    unsigned long background = 0, text = 0, buttonFace = 0, buttonEdge = 0;
    bool buttonHeld = false;    // the first button went down on OK
    KeySym keyHeld = NoSymbol;  // an answering key went down in the box
};

void setCardinals(Display* display, Window window, const char* name, Atom type, const long* values, int count)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), count);
}

bool isBox(ShownBox& box, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(box.display, window, box.boxMark, 0, 1, False, AnyPropertyType, &type, &format, &count,
                           &left, &data) != Success)
        return false;
    if (data)
        XFree(data);
    return type != None;
}

// Whether a window that is not a box of ours lies above the box and over it.
// Windows that keep themselves above all others (override-redirect: menus,
// screen lockers) are left there.
bool coveredByAnotherWindow(ShownBox& box)
{
    XWindowAttributes own;
    Window unusedRoot = 0, unusedParent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XGetWindowAttributes(box.display, box.window, &own) ||
        !XQueryTree(box.display, box.root, &unusedRoot, &unusedParent, &children, &count))
        return false;
    bool above = false, covered = false;
    // The children come from the bottom of the stack up.
    for (unsigned i = 0; i < count && !covered; ++i)
    {
        if (children[i] == box.window)
        {
            above = true;
            continue;
        }
        XWindowAttributes other;
        if (!above || !XGetWindowAttributes(box.display, children[i], &other) || other.map_state != IsViewable ||
            other.override_redirect)
            continue;
        const bool overlaps = other.x < own.x + own.width && own.x < other.x + other.width &&
                              other.y < own.y + own.height && own.y < other.y + other.height;
        covered = overlaps && !isBox(box, children[i]);
    }
    if (children)
        XFree(children);
    return covered;
}

// Where no window manager runs nobody gives the box the keyboard; it takes
// it only when no window holds it. A game window that lost it to the box
// would not get it back when the box goes, and a full-screen game without the
// keyboard stops drawing.
void takeFreeKeyboard(ShownBox& box)
{
    Window holder = None;
    int revert = 0;
    XGetInputFocus(box.display, &holder, &revert);
    if (holder == None || holder == PointerRoot)
        XSetInputFocus(box.display, box.window, RevertToPointerRoot, CurrentTime);
}

void draw(ShownBox& box)
{
    XSetForeground(box.display, box.gc, box.background);
    XFillRectangle(box.display, box.window, box.gc, 0, 0, box.width, box.height);
    XSetForeground(box.display, box.gc, box.text);
    int baseline = kMargin + box.font->ascent;
    for (const std::string& line : box.lines)
    {
        drawText(box.display, box.window, box.gc, box.font, kMargin, baseline, line);
        baseline += box.lineHeight;
    }
    XSetForeground(box.display, box.gc, box.buttonFace);
    XFillRectangle(box.display, box.window, box.gc, box.button.x, box.button.y, box.button.width,
                   box.button.height);
    XSetForeground(box.display, box.gc, box.buttonEdge);
    XDrawRectangle(box.display, box.window, box.gc, box.button.x, box.button.y, box.button.width - 1,
                   box.button.height - 1);
    if (box.buttonHeld)
        XDrawRectangle(box.display, box.window, box.gc, box.button.x + 1, box.button.y + 1, box.button.width - 3,
                       box.button.height - 3);
    XSetForeground(box.display, box.gc, box.text);
    const int captionWidth = textWidth(box.font, kButtonCaption);
    drawText(box.display, box.window, box.gc, box.font, box.button.x + (box.button.width - captionWidth) / 2,
             box.button.y + kButtonPadding / 2 + box.font->ascent, kButtonCaption);
    XFlush(box.display);
}

bool onButton(const ShownBox& box, int x, int y)
{
    return x >= box.button.x && x < box.button.x + box.button.width && y >= box.button.y &&
           y < box.button.y + box.button.height;
}

// The area the box is centred in and sized for: the first display, as SDL
// sees it where its video is up, else the whole X screen.
SDL_Rect screenArea(Display* display)
{
    SDL_Rect area;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayBounds(0, &area) == 0 && area.w > 0 && area.h > 0)
        return area;
    const int screen = DefaultScreen(display);
    return SDL_Rect{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

// Works out the lines, the size and the button; makes the window, with the
// properties that tell a window manager and other programs what it is.
void makeWindow(ShownBox& box, const std::string& caption, const std::string& text)
{
    const SDL_Rect area = screenArea(box.display);
    const int widestBox = std::max(kNarrowest, area.w * kWidestShareNumerator / kWidestShareDenominator);
    const XFontStruct* font = box.font;
    box.lines = platformWrapMessageLines(text, widestBox - 2 * kMargin,
                                         [font](const std::string& line) { return textWidth(font, line); });
    int widestLine = 0;
    for (const std::string& line : box.lines)
        widestLine = std::max(widestLine, textWidth(font, line));
    box.lineHeight = font->ascent + font->descent + kLineGap;
    const int buttonWidth = std::max(kButtonWidth, textWidth(font, kButtonCaption) + 2 * kButtonPadding);
    const int buttonHeight = font->ascent + font->descent + kButtonPadding;
    box.width = std::max({kNarrowest, widestLine + 2 * kMargin, buttonWidth + 2 * kMargin});
    const int textHeight = (int)box.lines.size() * box.lineHeight - kLineGap;
    box.height = kMargin + textHeight + kMargin + buttonHeight + kMargin;
    box.button = XRectangle{(short)((box.width - buttonWidth) / 2), (short)(box.height - kMargin - buttonHeight),
                            (unsigned short)buttonWidth, (unsigned short)buttonHeight};
    const int left = area.x + std::max(0, (area.w - box.width) / 2);
    const int top = area.y + std::max(0, (area.h - box.height) / 2);

    const int screen = DefaultScreen(box.display);
    const Colormap colours = DefaultColormap(box.display, screen);
    const unsigned long black = BlackPixel(box.display, screen), white = WhitePixel(box.display, screen);
    box.background = pixelOf(box.display, colours, kBackground, white);
    box.text = pixelOf(box.display, colours, kTextColour, black);
    box.buttonFace = pixelOf(box.display, colours, kButtonFace, white);
    box.buttonEdge = pixelOf(box.display, colours, kButtonEdge, black);

    XSetWindowAttributes attributes = {};
    attributes.background_pixel = box.background;
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            StructureNotifyMask | VisibilityChangeMask;
    box.window = XCreateWindow(box.display, box.root, left, top, (unsigned)box.width, (unsigned)box.height, 0,
                               CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);

    XStoreName(box.display, box.window, caption.c_str());
    XChangeProperty(box.display, box.window, XInternAtom(box.display, "_NET_WM_NAME", False),
                    XInternAtom(box.display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.c_str()), (int)caption.size());
    XClassHint classHint;
    char name[] = "vorlan", className[] = "Vorlan";
    classHint.res_name = name;
    classHint.res_class = className;
    XSetClassHint(box.display, box.window, &classHint);
    XSizeHints* size = XAllocSizeHints();
    if (size)
    {
        size->flags = PPosition | PSize | PMinSize | PMaxSize;
        size->x = left;
        size->y = top;
        size->width = size->min_width = size->max_width = box.width;
        size->height = size->min_height = size->max_height = box.height;
        XSetWMNormalHints(box.display, box.window, size);
        XFree(size);
    }
    XWMHints* hints = XAllocWMHints();
    if (hints)
    {
        hints->flags = InputHint | StateHint;
        hints->input = True;
        hints->initial_state = NormalState;
        XSetWMHints(box.display, box.window, hints);
        XFree(hints);
    }
    box.deleteWindow = XInternAtom(box.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(box.display, box.window, &box.deleteWindow, 1);

    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0)
    {
        XTextProperty machine;
        char* hostName = host;
        if (XStringListToTextProperty(&hostName, 1, &machine))
        {
            XSetWMClientMachine(box.display, box.window, &machine);
            XFree(machine.value);
        }
    }
    const long pid = (long)getpid();
    setCardinals(box.display, box.window, "_NET_WM_PID", XA_CARDINAL, &pid, 1);
    const long dialog = (long)XInternAtom(box.display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    setCardinals(box.display, box.window, "_NET_WM_WINDOW_TYPE", XA_ATOM, &dialog, 1);
    const long above = (long)XInternAtom(box.display, "_NET_WM_STATE_ABOVE", False);
    setCardinals(box.display, box.window, "_NET_WM_STATE", XA_ATOM, &above, 1);
    const long mark = 1;
    setCardinals(box.display, box.window, "_VORLAN_MESSAGE_BOX", XA_CARDINAL, &mark, 1);

    box.gc = XCreateGC(box.display, box.window, 0, nullptr);
    XSetFont(box.display, box.gc, box.font->fid);
}

// Until the player answers.
void waitForAnswer(ShownBox& box)
{
    for (;;)
    {
        XEvent event;
        XNextEvent(box.display, &event);
        switch (event.type)
        {
        case Expose:
            if (event.xexpose.count == 0)
                draw(box);
            break;
        case MapNotify:
            if (!box.managed)
                takeFreeKeyboard(box);
            break;
        case VisibilityNotify:
            // A game window shown after the box, such as the running copy's
            // when two start at once, would hide it with nobody to bring it
            // back.
            if (!box.managed && event.xvisibility.state != VisibilityUnobscured && coveredByAnotherWindow(box))
                XRaiseWindow(box.display, box.window);
            break;
        // A key answers when it comes up, and only one that went down in the
        // box: the Enter that started the game from a terminal, let go as
        // the box takes the keyboard, does not; nor does a key left down
        // when the box is gone.
        case KeyPress:
        {
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            if (key == XK_Return || key == XK_KP_Enter || key == XK_space || key == XK_Escape)
                box.keyHeld = key;
            break;
        }
        case KeyRelease:
            if (box.keyHeld != NoSymbol && XLookupKeysym(&event.xkey, 0) == box.keyHeld)
                return;
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1 && onButton(box, event.xbutton.x, event.xbutton.y))
            {
                box.buttonHeld = true;
                draw(box);
            }
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1 && box.buttonHeld)
            {
                if (onButton(box, event.xbutton.x, event.xbutton.y))
                    return;
                box.buttonHeld = false;
                draw(box);
            }
            break;
        case ClientMessage:
            if (event.xclient.format == 32 && (Atom)event.xclient.data.l[0] == box.deleteWindow)
                return;
            break;
        default:
            break;
        }
    }
}
} // namespace

bool platformShowX11MessageBox(const std::string& caption, const std::string& text)
{
    ShownBox box;
    box.display = XOpenDisplay(nullptr);
    if (!box.display)
        return false;
    for (const char* name : kFonts)
    {
        box.font = XLoadQueryFont(box.display, name);
        if (box.font)
            break;
    }
    if (!box.font)
    {
        XCloseDisplay(box.display);
        return false;
    }
    int (*previousHandler)(Display*, XErrorEvent*) = XSetErrorHandler(ignoreError);
    box.root = DefaultRootWindow(box.display);
    box.boxMark = XInternAtom(box.display, "_VORLAN_MESSAGE_BOX", False);
    XWindowAttributes rootAttributes;
    box.managed = XGetWindowAttributes(box.display, box.root, &rootAttributes) &&
                  (rootAttributes.all_event_masks & SubstructureRedirectMask) != 0;

    makeWindow(box, caption, text);
    XMapRaised(box.display, box.window);
    waitForAnswer(box);

    XFreeGC(box.display, box.gc);
    XDestroyWindow(box.display, box.window);
    XFreeFont(box.display, box.font);
    XSync(box.display, False);
    XSetErrorHandler(previousHandler);
    XCloseDisplay(box.display);
    return true;
}

std::vector<std::string> platformWrapMessageLines(const std::string& text, int widest,
                                                  const std::function<int(const std::string&)>& widthOf)
{
    std::vector<std::string> lines;
    size_t paragraphStart = 0;
    for (;;)
    {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos)
            paragraphEnd = text.size();
        std::string line;
        bool lineStarted = false;
        size_t wordStart = paragraphStart;
        for (;;)
        {
            size_t wordEnd = text.find(' ', wordStart);
            if (wordEnd == std::string::npos || wordEnd > paragraphEnd)
                wordEnd = paragraphEnd;
            std::string word = text.substr(wordStart, wordEnd - wordStart);
            const std::string longer = lineStarted ? line + ' ' + word : word;
            if (widthOf(longer) <= widest)
            {
                line = longer;
            }
            else
            {
                if (lineStarted)
                    lines.push_back(line);
                while (word.size() > 1 && widthOf(word) > widest)
                {
                    const size_t cut = cutOfWord(word, widest, widthOf);
                    if (cut >= word.size())
                        break;
                    lines.push_back(word.substr(0, cut));
                    word.erase(0, cut);
                }
                line = word;
            }
            lineStarted = true;
            if (wordEnd >= paragraphEnd)
                break;
            wordStart = wordEnd + 1;
        }
        lines.push_back(line);
        if (paragraphEnd >= text.size())
            break;
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}
