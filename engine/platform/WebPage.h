#pragma once
// What the game needs from the page it runs in when built for the browser (and nothing
// natively, where every call does nothing):
// - saves written through: the preferences store's file system is copied into the
//   browser's storage (IndexedDB) after every committed transaction, so a reload, a
//   closed tab or a killed browser loses nothing committed (the page's script mounts it);
// - the browser's back (a history pop, the phone's back gesture) arrives as a back key;
// - a state text the page's tests read;
// - files in and out: a download of bytes under a name, a file the player picks with the
//   browser's file input (copied into the module's file system), and reloading the page
//   with other arguments (a saved match to watch, or the menu again).
#include <cstddef>
#include <functional>
#include <string>

namespace Engine::WebPage {

/// True in a browser's page (the web build run by node is not in one).
bool InBrowser();

/// Writes the store through to the browser's storage after each commit.
void KeepSavesInStorage();

/// Buzzes the phone for `milliseconds` through the Vibration API (0 stops a buzz);
/// nothing where the browser has none.
void Vibrate(int milliseconds);

/// Tells the page that the game quit (its loop has stopped).
void Quit();

/// Writes the store's folder through to the browser's storage now (after files written
/// beside the store, such as the replays).
void SaveFilesNow();

/// Offers `bytes` to the player as a download named `name`; false natively.
bool Download(const std::string& name, const std::string& bytes);

/// Opens the browser's file picker (call it right after the player's tap: a browser
/// opens it only for a gesture). `chosen` gets the path of a copy of the picked file in
/// the module's file system (the same path whatever the file was named), or nothing when
/// the player picks none or the file is larger than `maxBytes` (its path then empty and
/// `tooLarge` true). False natively, where nothing is called.
bool ChooseFile(std::size_t maxBytes, std::function<void(const std::string& path, bool tooLarge)> chosen);

/// Reloads the page with its address's argument `name` set to `value` (removed when
/// empty), once the saves are written through; false natively.
bool ReloadWith(const std::string& name, const std::string& value);

/// Gives the page a JSON text of the game's state when it asks (the browser tests read it
/// through `Module.tdState()`); natively it is never asked.
void ProvideState(std::function<std::string()> state);

} // namespace Engine::WebPage
