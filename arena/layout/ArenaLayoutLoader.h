#pragma once
// Loads an arena layout from its authored JSON file.
#include "arena/layout/ArenaLayout.h"

#include <string>
#include <string_view>

namespace Tumbledome {

/// Reads assets/arena/default_arena.json (or any file of its shape) into an ArenaLayout.
///
/// Shape (positions are world coordinates, angles degrees about +y, 0 facing +z):
///   { "center": [x, y, z],                 optional, default [0, 0, 0]
///     "swimRadius": 10, "rampRadius": 16,   required, 0 < swimRadius < rampRadius
///     "waterDepth": 0.6,                    optional, > 0, default 0.5
///     "profile": [[radius, height], ...],   required, from radius 0 outward
///     "characterSpawns": [ {"isPlayer": true, "position": [x, y, z], "rotationY": 0}, ... ],
///                                           required; "isPlayer" defaults to false,
///                                           "rotationY" to 0
///     "waveSpawns": [ {"position": [...], "rotationY": 180}, ... ],   optional
///     "bumpers": [[x, y, z], ...] }                                 optional
///
/// Errors (Engine::ContentError naming the file, the key and what was expected): a file
/// that cannot be read or parsed; a missing required key; a value of the wrong type; a
/// radius that is not positive or a ramp radius not above the swim radius; a profile that
/// does not start at radius 0, whose radii do not strictly increase, that is not flat over
/// the swim zone or ends before the ramp radius; no player spawn point or more than one;
/// a position outside the bowl. An unknown key is a warning naming the file and the key.
class ArenaLayoutLoader {
public:
    /// Where the shipped arena lies under the assets root.
    static constexpr std::string_view kAssetPath = "arena/default_arena.json";

    /// Reads and checks the file at `path`; `path` is also the name used in messages.
    static ArenaLayout LoadFile(const std::string& path);
    /// Reads and checks `text` as the content of a file named `fileName`.
    static ArenaLayout LoadText(std::string_view text, const std::string& fileName);
};

} // namespace Tumbledome
