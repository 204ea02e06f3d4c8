#pragma once
// Writing a whole file so that it is either there complete or not there at all: a full
// disk, a folder that cannot be written or a kill half-way leave no truncated file under
// the name asked for.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Writes `bytes` to a temporary file beside `file`, syncs it and renames it to `file`.
/// Returns an empty string on success, otherwise a message naming `file` and the reason;
/// the temporary file is then removed and `file` is left as it was.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace Engine
