#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FontFile.h"
#include "engine/platform/WebPage.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/Gl.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/draw/TextFonts.h"

#include <fmt/format.h>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

// Touch ids are masked to non-negative values in Handle, so the mouse can never share an id with a
// finger.
constexpr int kMousePointer = -1;
// A stick pushed past this counts as a flick that moves the focus once; it must come back
// inside kStickRest before it can flick again.
constexpr float kStickFlick = 0.6f;
constexpr float kStickRest = 0.3f;

} // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& problem) {
    // A phone's back key reaches the game as a key instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        problem = fmt::format("cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
#ifdef __EMSCRIPTEN__
    // WebGL2: an OpenGL ES 3.0 context on the page's canvas.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        problem = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    w->fullscreen_ = settings.fullscreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        problem = fmt::format("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        problem = fmt::format("OpenGL 3.3 is needed, the driver gives {}.{}", epoxy_gl_version() / 10,
                              epoxy_gl_version() % 10);
        return nullptr;
    }
#endif
    // Adaptive vsync first, then plain vsync; without either the loop's own pacing holds.
    if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to wherever the game was started
    w->fontFile_ = FindFont(settings.fontFile);
    // The interface library stops the program on a file that is not a font: check first.
    const std::string fontProblem = w->fontFile_.empty() ? std::string{} : FontFileProblem(w->fontFile_);
    if (!w->fontFile_.empty() &&
        (!fontProblem.empty() || !TextFonts::Add(*io.Fonts, w->fontFile_, settings.fontPixels))) {
        Log::Warning(fmt::format("Cannot load the font {}{}: using the built-in one", w->fontFile_,
                                 fontProblem.empty() ? "" : " (" + fontProblem + ")"),
                     LogCategory::Engine);
        w->fontFile_.clear();
    }
    if (w->fontFile_.empty()) TextFonts::Add(*io.Fonts, {}, settings.fontPixels);
    if (!ImGui_ImplSDL2_InitForOpenGL(w->window_, w->context_) || !ImGui_ImplOpenGL3_Init(Gl::kImGuiShaderVersion)) {
        problem = "cannot set up the interface drawing";
        return nullptr;
    }
    w->imgui_ = true;
    // Text input (and a phone's on-screen keyboard) only while a text input is edited.
    SDL_StopTextInput();
    Screen::Size(w->DrawableSize());
    Log::Message(fmt::format("Window {}x{}, OpenGL {} on {}", settings.width, settings.height,
                             reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                             reinterpret_cast<const char*>(glGetString(GL_RENDERER))),
                 LogCategory::Engine);
    return w;
}

// Teardown order matters: the ImGui renderer frees GL objects and needs the context alive, the
// context goes before its window, and the SDL subsystems stop last, after the pad is closed.
Window::~Window() {
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Never less than 1 in either direction, so callers can divide by it and size buffers from it even
// if SDL reports 0.
Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

// The flag follows only a switch SDL accepted, so the next F11 toggles from the mode really in
// effect.
void Window::Fullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

// With a 1280x720 window on a 2560x1440 drawable both scales are 2, so the point (100, 50) becomes
// (200, 1340). A zero window size falls back to a scale of 1.
Vec2 Window::ToScreen(float windowX, float windowY) const {
    // Window coordinates are points from the top; screen points are drawable pixels from
    // the bottom.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 drawable = DrawableSize();
    const float sx = ww > 0 ? drawable.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? drawable.y / static_cast<float>(wh) : 1.0f;
    return {windowX * sx, drawable.y - windowY * sy};
}

bool Window::PollEvents() {
    if (const bool typing = TextInput::Focused() != nullptr; typing != typing_) {
        typing_ = typing;
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        Handle(event);
    }
    const bool changed = keys_.up != sent_.up || keys_.down != sent_.down || keys_.left != sent_.left ||
                         keys_.right != sent_.right || keys_.stick != sent_.stick;
    if (changed) {
        sent_ = keys_;
        if (onDirections) onDirections(keys_);
    }
    return open_;
}

void Window::Handle(const SDL_Event& event) {
    const Vec2 drawable = DrawableSize();
    switch (event.type) {
    case SDL_QUIT:
        open_ = false;
        break;
    case SDL_WINDOWEVENT:
        if ((event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
            onFocusLost)
            onFocusLost();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocusGained) onFocusGained();
#ifdef __EMSCRIPTEN__
        // A page hidden (another tab, the phone's home button) is a focus loss too.
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN && onFocusLost) onFocusLost();
        if (event.window.event == SDL_WINDOWEVENT_SHOWN && onFocusGained) onFocusGained();
#endif
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (onFocusLost) onFocusLost();
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            const std::string path = event.drop.file;
            SDL_free(event.drop.file);
            if (onFileDropped) onFileDropped(path);
        }
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (onFocusGained) onFocusGained();
        break;
    case SDL_TEXTINPUT:
        if (TextInput* input = TextInput::Focused()) input->TypeText(event.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        TextInput* typing = TextInput::Focused();
        // While a text input is edited, keys are text: WASD must not steer or move the focus.
        if (typing && down) {
            switch (event.key.keysym.scancode) {
            case SDL_SCANCODE_BACKSPACE:
                typing->Backspace();
                return;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
            case SDL_SCANCODE_TAB:
                typing->Submit();
                return;
            case SDL_SCANCODE_ESCAPE:
                typing->DeactivateInput();
                return;
            default:
                break;
            }
            if (event.key.keysym.scancode != SDL_SCANCODE_UP && event.key.keysym.scancode != SDL_SCANCODE_DOWN) return;
            typing->Submit();
        }
        const bool press = down && !event.key.repeat;
        const auto move = [&](int dx, int dy, bool held) {
            if (down && (held || !event.key.repeat) && onMove) onMove(dx, dy);
        };
        switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_UP:
            keys_.up = down;
            move(0, 1, true);
            break;
        case SDL_SCANCODE_DOWN:
            keys_.down = down;
            move(0, -1, true);
            break;
        case SDL_SCANCODE_LEFT:
            keys_.left = down;
            move(-1, 0, true);
            break;
        case SDL_SCANCODE_RIGHT:
            keys_.right = down;
            move(1, 0, true);
            break;
        case SDL_SCANCODE_W:
            keys_.up = down;
            break;
        case SDL_SCANCODE_S:
            keys_.down = down;
            break;
        case SDL_SCANCODE_A:
            keys_.left = down;
            break;
        case SDL_SCANCODE_D:
            keys_.right = down;
            break;
        case SDL_SCANCODE_TAB:
            if (press && onTab) onTab((event.key.keysym.mod & KMOD_SHIFT) == 0);
            break;
        case SDL_SCANCODE_F11:
            if (down && !event.key.repeat) Fullscreen(!fullscreen_);
            break;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            if (press && onBack) onBack();
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (press && onConfirm) onConfirm();
            break;
        default:
            if (press && onKeyPressed) {
                const SDL_Keycode key = SDL_GetKeyFromScancode(event.key.keysym.scancode);
                if (key >= ' ' && key < 127) onKeyPressed(static_cast<char>(key));
            }
            break;
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as synthetic mouse events; the finger events handle them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !pointers) break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            pointers->Press(kMousePointer,
                            ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        else
            pointers->Release(kMousePointer,
                              ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !pointers || !pointers->IsPressed(kMousePointer)) break;
        pointers->Move(kMousePointer, ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!pointers) break;
        // Finger positions are 0..1 of the window from the top-left.
        const Vec2 at{event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y};
        const int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
        if (event.type == SDL_FINGERDOWN)
            pointers->Press(id, at);
        else if (event.type == SDL_FINGERMOTION)
            pointers->Move(id, at);
        else
            pointers->Release(id, at);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) controller_ = SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && SDL_GameControllerFromInstanceID(event.cdevice.which) == controller_) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
            controller_ = nullptr;
            keys_.stick = Vec2{0.0f};
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_B:
            if (onBack) onBack();
            break;
        case SDL_CONTROLLER_BUTTON_A:
            if (onConfirm) onConfirm();
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            if (onMove) onMove(0, 1);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (onMove) onMove(0, -1);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            if (onMove) onMove(-1, 0);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            if (onMove) onMove(1, 0);
            break;
        default:
            break;
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) keys_.stick.x = value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) keys_.stick.y = -value; // SDL's y points down
        StickFlick(keys_.stick);
        break;
    }
    default:
        break;
    }
}

// Two thresholds keep a stick hovering near one limit from firing repeatedly. Pushing to (0.7,
// 0.2) moves right once; easing to 0.5 does nothing; only when both axes are under 0.3 can it fire
// again. Sweeping from right to up without passing the centre therefore gives a single move.
void Window::StickFlick(Vec2 stick) {
    const float ax = std::fabs(stick.x), ay = std::fabs(stick.y);
    if (std::max(ax, ay) < kStickRest) {
        flick_ = 0;
        return;
    }
    if (flick_ != 0 || std::max(ax, ay) < kStickFlick) return;
    // The larger axis decides and a tie counts as horizontal, so a diagonal push gives one move,
    // never two.
    const int dx = ax >= ay ? (stick.x > 0 ? 1 : -1) : 0;
    const int dy = ax >= ay ? 0 : (stick.y > 0 ? 1 : -1);
    flick_ = dx > 0 ? 1 : dx < 0 ? 2 : dy > 0 ? 3 : 4;
    if (onMove) onMove(dx, dy);
}

void Window::BeginFrame() {
    // The size is refreshed every frame, before the world runs, so a resize takes effect in the
    // next frame. The backends' NewFrame calls must precede ImGui::NewFrame, which uses the
    // display size and input they supply.
    Screen::Size(DrawableSize());
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void Window::EndFrame(bool present) {
    ImGui::Render();
    const Vec2 size = DrawableSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (present) {
        SDL_GL_SwapWindow(window_);
    } else {
        // A frame kept in the back buffer (captures read it) is never swapped, and without a
        // swap the driver keeps queueing every frame's work: a software driver's memory then
        // grows with each frame. Finishing here bounds it to one frame.
        glFinish();
    }
}

std::vector<unsigned char> Window::ReadPixels(int& width, int& height) const {
    const Vec2 size = DrawableSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer's contents are undefined after a swap, so this must run before the frame is
    // presented.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; images run top-down.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    // The frame is shown opaque whatever alpha blending left in the buffer.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

void WindowLoop::Step(float seconds, bool present) {
    if (window_.standIn && window_.standIn(seconds, present)) return;
    window_.BeginFrame();
    world_.Frame(seconds);
    window_.EndFrame(present);
}

#ifdef __EMSCRIPTEN__
// The browser owns the main loop: it calls one frame per display refresh and the function
// never returns (the page stays until it is closed or the game quits).
// Leaving the caller's frame this way unwinds none of it, yet the stack below the call is
// reused: what the frames need must not live on that stack (the window and world do not).
namespace {
struct BrowserLoop {
    Window* window;
    std::function<bool(float)> frame;
    std::chrono::steady_clock::time_point last;
};

void BrowserFrame(void* arg) {
    auto& state = *static_cast<BrowserLoop*>(arg);
    if (!state.window->PollEvents()) {
        emscripten_cancel_main_loop();
        WebPage::Quit();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A frame after the page was hidden a while counts as one frame, not a leap.
    const float seconds = std::min(std::chrono::duration<float>(now - state.last).count(), 0.1f);
    state.last = now;
    // One that asks to stop has arranged what follows (the page reloads, say).
    if (!state.frame(seconds)) emscripten_cancel_main_loop();
}
} // namespace

void WindowLoop::RunFrames(Window& window, std::function<bool(float seconds)> frame) {
    static BrowserLoop state;
    state = {&window, std::move(frame), std::chrono::steady_clock::now()};
    const int fps = Time::TargetFrameRate();
    emscripten_set_main_loop_arg(BrowserFrame, &state, fps > 0 ? fps : 0, 1);
}
#else
void WindowLoop::RunFrames(Window& window, std::function<bool(float seconds)> frame) {
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    float seconds = 1.0f / 60.0f; // the first frame has nothing to measure
    while (window.PollEvents()) {
        const auto start = SteadyClock::now();
        if (!frame(seconds)) break;
        if (const int fps = Time::TargetFrameRate(); fps > 0) {
            const auto wanted =
                start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(wanted);
        }
        const auto now = SteadyClock::now();
        seconds = std::chrono::duration<float>(now - last).count();
        last = now;
    }
}
#endif

void WindowLoop::Run() {
    // The window and world outlive the loop (in the browser, this object does not).
    RunFrames(window_, [window = &window_, world = &world_](float seconds) {
        WindowLoop(*window, *world).Step(seconds);
        return true;
    });
}

std::string SavePng(const std::string& file, const std::vector<unsigned char>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return "no pixels to save";
    // Encoded in memory and written in one go: the encoder's own file writing does not
    // check its writes, so a full disk left a truncated picture behind a success.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return fmt::format("cannot encode the image {}", file);
    return WriteFileAtomically(file, png);
}

} // namespace Engine
