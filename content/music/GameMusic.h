#pragma once
// The game's music, written as scores (engine/audio/MusicScore.h) and composed as it
// plays: a calm piece for the menu and the result screens, and the round's piece, whose
// "finale" section takes over for a round's last seconds.
#include "engine/audio/MusicScore.h"

#include <string_view>

namespace Content::Music {

/// The round's piece's section for its last seconds.
inline constexpr std::string_view kFinale = "finale";

/// Made once, shared after.
const Engine::MusicPiecePtr& MenuPiece();
const Engine::MusicPiecePtr& PlayPiece();

} // namespace Content::Music
