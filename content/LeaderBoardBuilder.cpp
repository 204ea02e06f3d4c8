#include "content/LeaderBoardBuilder.h"

#include "content/ScreenWidgets.h"
#include "content/look/KeepClear.h"
#include "match/level/Level.h"
#include "match/manager/GameManager.h"
#include "ui/leaderboard/LeaderBoard.h"
#include "ui/leaderboard/LeaderBoardRow.h"

namespace Content {

using namespace Widgets;

namespace {

constexpr float kRowHeight = 44.0f;
constexpr float kRowGap = 6.0f;
constexpr float kWidth = 250.0f;
// The player's row in the player's blue, the others dark: the same colours as the
// characters' own figures tell them apart in the arena.
constexpr Engine::Rgba kPlayerRow{0.16f, 0.42f, 0.92f, 0.92f};

} // namespace

void BuildLeaderBoard(SceneObject& hud, const GameAssets& assets, Tumbledome::GameManager& manager,
                      Tumbledome::Level& level) {
    const float height = 3 * kRowHeight + 2 * kRowGap;
    // Out of the way, as the HUD's other panels are, while it would cover the player or
    // the holder (at the ramp's top an upright phone shows the player low on the screen).
    SceneObject& area = ClearArea(hud, "LeaderBoardArea");
    SceneObject& root = WidgetObject(area, kLeaderBoardName, At({0, 0}, {0, 0}, {24, 24}, {kWidth, height + kRowGap}));
    KeepClearOf(area, root, false);
    SceneObject& content = WidgetObject(root, "Content", Stretched());
    auto& board = root.AddComponent<UI::LeaderBoard>();
    board.content = Engine::Ref<SceneObject>(content);
    board.onLeaderChanged = assets.leaderChanged;
    board.manager = &manager;
    board.level = &level;
    for (int i = 0; i < UI::LeaderBoard::kRowCount; ++i) {
        const std::string name = "Row" + std::to_string(i + 1);
        SceneObject& rowObject = WidgetObject(
            content, name.c_str(),
            At({0, 1}, {0, 1}, {0, -static_cast<float>(i) * (kRowHeight + kRowGap)}, {kWidth, kRowHeight}));
        auto& row = rowObject.AddComponent<UI::LeaderBoardRow>();
        row.background = &Panel(rowObject, kPanelColour, false, Engine::kSpriteRounded);
        row.playerBackground = std::string(Engine::kSpriteRounded);
        row.enemyBackground = std::string(Engine::kSpriteRounded);
        row.playerColor = kPlayerRow;
        row.enemyColor = kPanelColour;
        row.text = &Label(rowObject, "Text", Inset(8));
        board.rows.emplace_back(&row);
    }
    // The third row only ever holds the player below the top two: a gap sets it apart.
    if (SceneObject* third = &board.rows[2]->gameObject()) {
        third->GetComponent<Engine::Widget>()->AnchoredPosition({0, -2 * (kRowHeight + kRowGap) - kRowGap});
    }
    OnEvent(root, assets.gameActionAdded, &board, &UI::LeaderBoard::OnGameActionAdded);
    content.SetActive(false);
}

} // namespace Content
