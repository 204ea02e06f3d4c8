#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (through libepoxy),
// resizable, F11 toggling fullscreen, vsync when the driver allows it, and Dear ImGui set
// up for drawing over the world. Screen::Size follows the drawable size.
//
// Input is handed on as the engine's own terms: pointers (mouse button 0 as pointer id -1,
// touches by finger index) in screen pixels with the origin bottom-left, the pressed state
// of the four directions (arrows and WASD), the first gamepad's left stick (y up), and
// presses whose meaning the game decides: back (Escape, a phone's back key, a gamepad's
// Start, Back or B), confirm (Enter, keypad Enter, a gamepad's A) and focus moves (arrows
// and Tab, the pad's d-pad and a flick of its left stick). Held keys that repeat do not
// press again, except the arrows' moves. Typed text and Backspace go to the focused text
// input. Losing the focus, being minimised or sent to the background raise onFocusLost;
// coming back raises onFocusGained.
// With `pointers` set, pointer events go straight into that PointerInput.
//
//   std::string why;
//   auto window = Window::Create({.title = "Game"}, why);   // null, with the reason, when no display
//   WindowLoop loop(*window, world);
//   loop.Run();                                              // until the window is closed
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Engine {

class PointerInput;
class World;

struct WindowSettings {
    std::string title = "Tumbledome";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
    bool fullscreen = false;
    /// TrueType font for the interface; empty: the first system font found.
    std::string fontFile;
    float fontPixels = 32.0f;
};

/// What the keyboard and gamepad ask for, after every event.
struct DirectionInput {
    bool up = false, down = false, left = false, right = false;
    Vec2 stick{0.0f}; ///< gamepad left stick, -1..1, y up
};

class Window {
public:
    /// Opens the window; null when video, the GL context or ImGui cannot be set up (the
    /// reason goes to `problem`). Only one window at a time.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& problem);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Where pointer events go (may be null).
    PointerInput* pointers = nullptr;
    /// Called when the directions change (keys or stick).
    std::function<void(const DirectionInput&)> onDirections;
    /// Called on every back press.
    std::function<void()> onBack;
    /// Called on every confirm press.
    std::function<void()> onConfirm;
    /// Called on every focus move: (dx, dy) one of the four directions, y up.
    std::function<void(int dx, int dy)> onMove;
    /// Called on Tab (forward) and Shift+Tab (backward): the focus goes on in reading order.
    std::function<void(bool forward)> onTab;
    /// Called when the window loses the input focus, is minimised or goes to the background.
    std::function<void()> onFocusLost;
    /// Called when it has the focus again (restored, back in the foreground).
    std::function<void()> onFocusGained;
    /// Called on every press (not repeat) of a key the keys above leave alone, with its
    /// character when it has a plain one (digits, letters, ' ' for the space bar).
    std::function<void(char key)> onKeyPressed;
    /// Called with the path of each file dropped onto the window (outside input: the
    /// receiver checks what it reads and never writes where the path says).
    std::function<void(const std::string& path)> onFileDropped;
    /// Asked first at every frame of a WindowLoop, with the frame's seconds and whether it
    /// is shown: true when it took the frame (another world shown over the one the loop
    /// runs, such as a replayed moment, which then begins and ends its own frames) and the
    /// loop's world waits, unstepped.
    std::function<bool(float seconds, bool present)> standIn;

    /// Handles every pending event; false once the window was asked to close.
    bool PollEvents();
    /// Starts an ImGui frame and sets Screen::Size to the drawable size.
    void BeginFrame();
    /// Renders ImGui's draw data over the scene and shows the frame; without `present` the
    /// frame stays in the back buffer and GL finishes it, so unshown frames do not pile up.
    void EndFrame(bool present = true);
    /// The frame as drawn so far (before EndFrame presents it), top row first, RGBA.
    std::vector<unsigned char> ReadPixels(int& width, int& height) const;

    Vec2 DrawableSize() const;
    bool Fullscreen() const { return fullscreen_; }
    void Fullscreen(bool on);
    bool Open() const { return open_; }
    void Close() { open_ = false; }
    /// The font file ImGui uses (empty: ImGui's built-in font).
    const std::string& FontFile() const { return fontFile_; }
    /// The open SDL_GameController, or null (engine-internal: the rumble backend).
    void* GameControllerInternal() const { return controller_; }

private:
    Window() = default;
    void Handle(const SDL_Event& event);
    Vec2 ToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* controller_ = nullptr;
    bool imgui_ = false;
    bool open_ = true;
    bool fullscreen_ = false;
    std::string fontFile_;
    void StickFlick(Vec2 stick);

    DirectionInput keys_;
    DirectionInput sent_;
    int flick_ = 0;       ///< the direction the stick last flicked to (0: none; 1..4)
    bool typing_ = false; ///< SDL's text input is on (a text input is being edited)
};

/// Runs a world in a window with real frame times: poll, ImGui frame, World::Frame, present;
/// waits out the rest of the frame when Time::TargetFrameRate asks for a rate.
class WindowLoop {
public:
    WindowLoop(Window& window, World& world) : window_(window), world_(world) {}
    /// One frame of `seconds` (real time, or a fixed step for captures).
    void Step(float seconds, bool present = true);
    /// Frames with measured times until the window closes.
    void Run();
    /// Frames with measured times until the window closes or `frame` returns false, each
    /// one's length handed to `frame`, which steps whatever it runs (a replay's viewer runs
    /// its world at the recorded frames' length). Paced as Run is. In the browser the page
    /// calls the frames and this returns at once: what `frame` uses must live on the heap.
    static void RunFrames(Window& window, std::function<bool(float seconds)> frame);

private:
    Window& window_;
    World& world_;
};

/// Saves RGBA pixels (top row first) as a PNG; returns an empty string or the problem.
std::string SavePng(const std::string& file, const std::vector<unsigned char>& rgba, int width, int height);

} // namespace Engine
