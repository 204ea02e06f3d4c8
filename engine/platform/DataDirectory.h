#pragma once
// Where the game keeps the user's data: preferences, analytics events, logs.
#include <filesystem>
#include <string>

namespace Engine {

/// `$XDG_DATA_HOME/tumbledome`, else `$HOME/.local/share/tumbledome`, else a folder
/// "tumbledome-data" in the working directory.
std::filesystem::path DefaultDataDirectory();

/// Creates `dir` (and parents) when missing. Returns an empty string on success,
/// otherwise a message naming the directory and the reason.
std::string EnsureDirectory(const std::filesystem::path& dir);

} // namespace Engine
