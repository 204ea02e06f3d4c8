#pragma once
// What the game needs from the page it runs in when built for the browser (and nothing
// natively, where every call does nothing):
// - saves written through: the preferences store's file system is copied into the
//   browser's storage (IndexedDB) after every committed transaction, so a reload, a
//   closed tab or a killed browser loses nothing committed (the page's script mounts it);
// - the browser's back (a history pop, the phone's back gesture) arrives as a back key;
// - a state text the page's tests read.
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

/// Gives the page a JSON text of the game's state when it asks (the browser tests read it
/// through `Module.tdState()`); natively it is never asked.
void ProvideState(std::function<std::string()> state);

} // namespace Engine::WebPage
