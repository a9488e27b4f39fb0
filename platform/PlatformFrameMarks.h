// PlatformFrameMarks: the one hook through which the benchmarks see where a
// frame's time goes. The renderer marks the end of each part of its frame,
// and the Direct3D device, inside Present, the moment the frame has been
// resolved into the copy that is shown. A mark is the part's name as the
// benchmarks print it: "shadow_pass", "scene_pass", "sprite_pass_2",
// "sprite_pass_3", "resolve" and "present"; the frame loop marks "pace_wait"
// each time it holds the next frame back to keep the display's pace. The game
// sets no hook, and a mark then costs one test of a pointer.
#pragma once

typedef void (*PlatformFrameMarkHook)(void* user, const char* part);

// From now on every mark calls hook with user; a null hook ends that.
void platformSetFrameMarkHook(PlatformFrameMarkHook hook, void* user);
// Tells the hook, if one is set, that the named part of the frame is done.
void platformMarkFrame(const char* part);
