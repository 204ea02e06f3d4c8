#include "content/headless/MatchEnder.h"

#include "characters/Character.h"
#include "characters/CharacterRoster.h"
#include "characters/controls/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"

#include <vector>

namespace Content {

MatchEnder& EndFirstMatch(Engine::SceneObject& host, bool win, float afterSeconds) {
    auto& ender = host.AddComponent<MatchEnder>();
    ender.win = win;
    ender.afterSeconds = afterSeconds;
    return ender;
}

void MatchEnder::Update() {
    if (_done || !Tumbledome::GameManager::IsPlaying()) return;
    _playSeconds += Engine::Time::DeltaTime();
    if (_playSeconds < afterSeconds) return;
    _done = true;
    Tumbledome::Level& level = Tumbledome::Level::Instance();
    Tumbledome::Player* player = Tumbledome::PlayerOf(level);
    Tumbledome::Character* own = player ? player->Character() : nullptr;
    if (!own) return;
    if (!win) {
        // Lost the one way the rules lose a match: the bomb goes off in the player's hands.
        for (Tumbledome::Character* c : Tumbledome::CharactersOf(level)) c->HasBomb(false);
        own->HasBomb(true);
        own->Kill();
        return;
    }
    std::vector<Tumbledome::Character*> opponents;
    for (Tumbledome::Character* c : Tumbledome::AliveCharactersOf(level)) {
        if (c != own) opponents.push_back(c);
    }
    if (opponents.empty()) return;
    for (std::size_t i = 0; i + 1 < opponents.size(); ++i) opponents[i]->Kill();
    // The last one out holds the bomb: its knock-out ends the round, and with nobody
    // left the match is won.
    for (Tumbledome::Character* c : Tumbledome::CharactersOf(level)) c->HasBomb(false);
    opponents.back()->HasBomb(true);
    opponents.back()->Kill();
}

} // namespace Content
