#include "engine/platform/WebPage.h"

#include "engine/prefs/Preferences.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#endif

namespace Engine::WebPage {

namespace {
std::function<std::string()> gState;
std::string gStateText;
} // namespace

void ProvideState(std::function<std::string()> state) { gState = std::move(state); }

#ifdef __EMSCRIPTEN__

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, td_save_to_storage, (), { if (Module.tdSave) Module.tdSave(); });
EM_JS(void, td_vibrate, (int ms), { if (navigator.vibrate) navigator.vibrate(ms); });
EM_JS(void, td_quit, (), { if (Module.onQuit) Module.onQuit(); });

EM_JS(int, td_in_browser, (), { return typeof window === 'object' && typeof document === 'object' ? 1 : 0; });
// clang-format on

bool InBrowser() { return td_in_browser() != 0; }
void KeepSavesInStorage() {
    Preferences::OnCommitted([] { td_save_to_storage(); });
}
void Vibrate(int milliseconds) { td_vibrate(milliseconds); }
void Quit() { td_quit(); }

#else

bool InBrowser() { return false; }
void KeepSavesInStorage() {}
void Vibrate(int) {}
void Quit() {}

#endif

} // namespace Engine::WebPage

#ifdef __EMSCRIPTEN__
extern "C" {

// The page's history pop: the same press as the back key, through SDL's queue so that it
// reaches the game between frames like any key.
EMSCRIPTEN_KEEPALIVE void td_web_back() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
}

EMSCRIPTEN_KEEPALIVE const char* td_web_state() {
    using namespace Engine::WebPage;
    gStateText = gState ? gState() : std::string("{}");
    return gStateText.c_str();
}

} // extern "C"
#endif
