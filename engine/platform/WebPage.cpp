/*
 * Bridges the game and the browser page in both directions. Calls going out run small JavaScript
 * bodies, some of which hand over to hooks on Module when the page has set them. Calls coming in
 * arrive through the exported C functions at the end, which queue a back key, deliver a picked
 * file or return the state text. The callbacks for the last two wait in the globals below; a
 * native build replaces the outgoing calls with stubs.
 */
#include "engine/platform/WebPage.h"

#include "engine/prefs/Preferences.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#endif

namespace Engine::WebPage {

namespace {
std::function<std::string()> gState;
// Owns the text whose pointer td_web_state returns; a local string would be gone before the page
// could read it.
std::string gStateText;
// The one pending file choice: a new ChooseFile replaces a callback still waiting, which is then
// not called.
std::function<void(const std::string&, bool)> gChosen;
} // namespace

void ProvideState(std::function<std::string()> state) { gState = std::move(state); }

#ifdef __EMSCRIPTEN__

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, td_save_to_storage, (), { if (Module.tdSave) Module.tdSave(); });
EM_JS(void, td_vibrate, (int ms), { if (navigator.vibrate) navigator.vibrate(ms); });
EM_JS(void, td_quit, (), { if (Module.onQuit) Module.onQuit(); });

// The slice copies the bytes out of the module's memory, so the caller's buffer need only last for
// this call.
EM_JS(void, td_download, (const char* name, const char* data, int size), {
  var blob = new Blob([HEAPU8.slice(data, data + size)], { type: "application/octet-stream" });
  var link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
});
// The picked file is copied to one fixed path: nothing of its name reaches the game.
EM_JS(void, td_choose_file, (int maxBytes), {
  var input = document.createElement("input");
  input.type = "file";
  input.accept = ".tdreplay,application/octet-stream";
  input.style.display = "none";
  document.body.appendChild(input);
  var answer = function (path, tooLarge) {
    input.remove();
    Module["ccall"]("td_web_file_chosen", null, ["string", "number"], [path, tooLarge ? 1 : 0]);
  };
  input.addEventListener("cancel", function () { answer("", false); });
  input.addEventListener("change", function () {
    var file = input.files && input.files[0];
    if (!file) { answer("", false); return; }
    // The size is checked before the content is read, so a file over the limit is never loaded;
    // one of exactly maxBytes passes.
    if (file.size > maxBytes) { answer("", true); return; }
    file.arrayBuffer().then(function (buffer) {
      var path = "/tmp/td-picked-file";
      // Each pick overwrites the last copy, so whoever needs the content must read it before
      // another file is picked.
      FS.writeFile(path, new Uint8Array(buffer));
      answer(path, false);
    }, function () { answer("", false); });
  });
  input.click();
});
// Both strings are converted at once, because their pointers may be dead when the save finishes.
// The hook is set before the save starts, so that even an immediate finish finds it, and the flag
// lets repeated calls of it navigate only once.
EM_JS(void, td_reload_with, (const char* name, const char* value), {
  var query = new URLSearchParams(location.search);
  var key = UTF8ToString(name), text = UTF8ToString(value);
  if (text) query.set(key, text); else query.delete(key);
  var gone = false;
  var go = function () { if (!gone) { gone = true; location.search = query.toString(); } };
  if (Module.tdSave) { Module.onSaved = go; Module.tdSave(); } else go();
});
EM_JS(int, td_in_browser, (), { return typeof window === 'object' && typeof document === 'object' ? 1 : 0; });
// clang-format on

bool InBrowser() { return td_in_browser() != 0; }
void KeepSavesInStorage() {
    Preferences::OnCommitted([] { td_save_to_storage(); });
}
void Vibrate(int milliseconds) { td_vibrate(milliseconds); }
void Quit() { td_quit(); }
void SaveFilesNow() { td_save_to_storage(); }
bool Download(const std::string& name, const std::string& bytes) {
    if (!InBrowser()) return false;
    td_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}
bool ChooseFile(std::size_t maxBytes, std::function<void(const std::string& path, bool tooLarge)> chosen) {
    if (!InBrowser()) return false;
    // Stored before the picker opens, so the answer finds its callback.
    gChosen = std::move(chosen);
    td_choose_file(static_cast<int>(maxBytes));
    return true;
}
bool ReloadWith(const std::string& name, const std::string& value) {
    if (!InBrowser()) return false;
    td_reload_with(name.c_str(), value.c_str());
    return true;
}

#else

bool InBrowser() { return false; }
void KeepSavesInStorage() {}
void Vibrate(int) {}
void Quit() {}
void SaveFilesNow() {}
bool Download(const std::string&, const std::string&) { return false; }
bool ChooseFile(std::size_t, std::function<void(const std::string&, bool)>) { return false; }
bool ReloadWith(const std::string&, const std::string&) { return false; }

#endif

} // namespace Engine::WebPage

#ifdef __EMSCRIPTEN__
extern "C" {

// The page's history pop: the same press as the back key, through SDL's queue so that it
// reaches the game between frames like any key.
EMSCRIPTEN_KEEPALIVE void td_web_back() {
    // The release follows the press so that the key is not left held. The zeroed event has no
    // repeat flag, and Window therefore takes it as a fresh press.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
}

// The file input's answer (see ChooseFile), between frames like any event.
EMSCRIPTEN_KEEPALIVE void td_web_file_chosen(const char* path, int tooLarge) {
    using namespace Engine::WebPage;
    // The slot is emptied before the call: the callback can then start another ChooseFile without
    // losing the new callback, and a second answer to the same request does nothing.
    if (auto chosen = std::exchange(gChosen, {})) chosen(path, tooLarge != 0);
}

EMSCRIPTEN_KEEPALIVE const char* td_web_state() {
    using namespace Engine::WebPage;
    // Without a provider the page gets an empty JSON object, which still parses. The returned
    // pointer holds until the next call replaces the text.
    gStateText = gState ? gState() : std::string("{}");
    return gStateText.c_str();
}

} // extern "C"
#endif
