// Win32: the user-interface and kernel calls the game is written against,
// carried out on SDL2. Implements the module handle, icon resource 1 (the
// game's icons from resources/textures/), the window class and one kind of
// window, the message queue with peek, translate and dispatch, the default
// window procedure, paint validation, the quit message, the message box, the
// cursor counter and position and the window rectangle. Does not implement
// keyboard and mouse messages (the game reads input through DirectInput)
// apart from Alt+Enter, child windows, menus, GDI painting or any other
// message than those listed below.
//
// Alt+Enter (either Alt, either Enter; not the key's repeats) becomes
// WM_SYSKEYDOWN with VK_RETURN and the context bit (29) set in lParam. That
// Enter key is the switch's, not the game's: DirectInput reads it as up until
// it is released.
//
// SDL events become messages: an expose becomes WM_PAINT for the window; the
// window losing and gaining the keyboard focus becomes WM_KILLFOCUS and
// WM_SETFOCUS; a
// close request, SDL's quit on SIGTERM or SIGINT, and a hang-up (SIGHUP: the
// terminal was closed) become WM_CLOSE, which DefWindowProcW answers by
// destroying the window (so WM_DESTROY runs on every way out). A quit while
// no window exists posts WM_QUIT directly. Like SDL, the hang-up is caught
// only when it was left at its default (not under nohup).
//
// The video driver is chosen explicitly when the first window is made:
// SDL_VIDEODRIVER from the environment if set, else x11 when DISPLAY is set,
// else wayland when WAYLAND_DISPLAY is set, else there is no video and
// CreateWindowExW returns null. There is never a silent fall-back to an
// invisible driver. Single-threaded, like the game's own code.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

struct PlatformWindow;
struct PlatformModule;
struct PlatformIcon;

typedef PlatformWindow* HWND;
typedef PlatformModule* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef PlatformIcon* HICON;
typedef void* HCURSOR;
typedef void* HBRUSH;
typedef void* HMENU;
typedef void* HANDLE;
typedef WORD ATOM;

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A resource name given by number, as MAKEINTRESOURCE does on Windows.
#define MAKEINTRESOURCEW(id) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(id))))

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SYSKEYDOWN = 0x0104;

// MsgWaitForMultipleObjects.
constexpr DWORD QS_ALLINPUT = 0x04FF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;

// Virtual keys.
constexpr WPARAM VK_RETURN = 0x0D;
// WM_SYSKEYDOWN's lParam: Alt was down with the key.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000u;
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_THICKFRAME = 0x00040000u;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWDEFAULT = 10;

// PeekMessageW options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// MessageBoxA types and results.
constexpr UINT MB_OK = 0x00000000u;
constexpr UINT MB_ICONHAND = 0x00000010u;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = 0x00000030u;
constexpr UINT MB_ICONINFORMATION = 0x00000040u;
constexpr int IDOK = 1;

// LoadImageW.
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;

struct WNDCLASSEXW
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Module and resources.
HMODULE GetModuleHandleW(LPCWSTR moduleName);  // null: the program itself
// Icon resource 1 is the game's icon, read from resources/textures/icon48.png,
// icon32.png and icon16.png in the working directory (whichever exist). Null
// when the resource is unknown or none of its pictures can be read.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// The pictures the last reading of an icon resource could not use, each with
// the path read and why, in the words of the data files' other lines ("No
// such file or directory", "not a readable PNG image"). Windows reads icons
// from the program file and has no such call; the game names these files in
// its log as it names every data file. Empty when every picture was read.
struct PlatformFileProblem
{
    std::string path;
    std::string reason;
};
const std::vector<PlatformFileProblem>& platformIconProblems();
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);

// Window class and window.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
HWND GetDesktopWindow();
// The window is made hidden whatever the style says; ShowWindow shows it.
// Null when the class is unknown or there is no usable video driver.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
    HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL ShowWindow(HWND window, int command);
BOOL CloseWindow(HWND window);  // minimises; does not destroy
BOOL DestroyWindow(HWND window);  // sends WM_DESTROY, then the window is gone
BOOL IsWindow(HWND window);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL IsIconic(HWND window);         // minimised
BOOL IsWindowVisible(HWND window);  // shown, and not unmapped by the desktop (another workspace)

// Messages.
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ValidateRect(HWND window, const RECT* rect);  // null rectangle: the whole client area
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void PostQuitMessage(int exitCode);
// Waits until a message or input is waiting, or the time runs out. Only the
// form with no handles and QS_ALLINPUT is implemented: WAIT_OBJECT_0 when
// something came, WAIT_TIMEOUT otherwise.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask);

// User feedback. MessageBoxA always writes "caption: text" to stderr; it
// shows a dialog (and waits for it) only on a real display, never when there
// is none, so a game without a screen cannot hang on it. On X the dialog is
// the layer's own (X11MessageBox.h: above the other windows, long lines
// wrapped to the screen), SDL's where that cannot show and on Wayland. While
// it waits, SIGTERM and SIGINT end the process at once with status 1 (unless
// they were ignored from the start).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Win32's display counter: the system cursor is visible while it is >= 0.
int ShowCursor(BOOL show);

// Display loss, which Windows has no message for. When the connection to the
// X server breaks (the server was killed, the session ended), nothing can be
// shown or read any more, and Xlib would end the process itself from inside
// the message pump. Instead the layer calls the handler given here, once,
// and then ends the process with status 1 at once, without any teardown.
// The handler may save and log; it must not touch the window, the device or
// any other call of this layer, and it does not return to the game. Null
// (the start) only ends the process.
typedef void (*PlatformDisplayLostHandler)();
void platformSetDisplayLostHandler(PlatformDisplayLostHandler handler);

// The pointer. GetCursorPos gives its last known position in screen
// coordinates (FALSE while none is known yet: it has not been over a window
// of ours). ScreenToClient turns screen coordinates into the window's client
// area as the window reports it: for a window that reports the fixed size of
// a full-screen frame (see GetWindowRect), the point of that frame shown
// there, through the same scaling and bars the frame is presented with; a
// point on a bar lands outside the client area.
BOOL GetCursorPos(POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

// Test hooks: every message box asked for is recorded, in order; the cursor
// display counter can be read.
struct PlatformMessageBox
{
    std::string text;
    std::string caption;
    UINT type;
};
const std::vector<PlatformMessageBox>& platformRecordedMessageBoxes();
void platformClearRecordedMessageBoxes();
int platformCursorDisplayCount();
// Drops every posted message and a pending quit, so a test starts with an
// empty queue.
void platformDiscardMessages();
