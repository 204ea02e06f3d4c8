#pragma once
// The window's drawing systems around one game runtime: the pointer input that routes
// mouse and touches to the widgets, the GL renderer and the interface drawer. (The scene
// registers its own render meshes as it is built.) The windowed game and the render benchmark both set drawing up here,
// so they draw the same frame.
//
//   auto window = Engine::Window::Create(settings, why);
//   Content::DrawingSystems drawing(runtime);      // after the window: needs its GL context
//   window->pointers = &drawing.Pointers();
//   ...
//   // drawing goes before the window and before the runtime
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/draw/UiDrawer.h"

namespace Content {

class GameRuntime;

class DrawingSystems {
public:
    /// Adds the pointer input, the renderer and the interface drawer to the runtime's world,
    /// the interface after the renderer so that it goes on top. Needs a current OpenGL 3.3 core context (a Window) from
    /// here until destruction; `runtime` must outlive this.
    explicit DrawingSystems(GameRuntime& runtime);
    /// Removes the systems from the world and frees their GL objects: destroy this before
    /// the window (its GL context) and before the runtime.
    ~DrawingSystems() = default;
    DrawingSystems(const DrawingSystems&) = delete;
    DrawingSystems& operator=(const DrawingSystems&) = delete;

    Engine::PointerInput& Pointers() { return _pointers; }
    Engine::GlRenderer& Renderer() { return _renderer; }
    Engine::UiDrawer& Ui() { return _ui; }

private:
    /// Constructed top to bottom and destroyed bottom to top: the interface drawer goes
    /// first, the pointer input last.
    Engine::PointerInput _pointers;
    Engine::GlRenderer _renderer;
    Engine::UiDrawer _ui;
};

} // namespace Content
