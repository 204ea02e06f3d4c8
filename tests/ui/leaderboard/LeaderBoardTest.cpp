// The HUD's leaderboard in the real game scene: who fills its three rows, who wears the
// crown, and the leader reaching the camera's lock.
#include "ui/leaderboard/LeaderBoard.h"

#include "../../characters/GameFixture.h"
#include "camera/CameraController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "match/data/GameScoreAction.h"
#include "ui/leaderboard/LeaderBoardRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameTest::GameFixture;
using Tumbledome::Character;
using Tumbledome::Data::GameScoreAction;
namespace UI = Tumbledome::UI;

class LeaderBoardTest : public GameFixture {
protected:
    UI::LeaderBoard& Board() { return *World().FindObjectOfType<UI::LeaderBoard>(true); }
    /// The shown rows' texts, top to bottom ("" for a hidden row).
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const auto& row : Board().rows) out.push_back(row->gameObject().ActiveSelf() ? row->text->Text() : "");
        return out;
    }
    /// `slams` slams (30 points each) for the character at `index` (0: the player).
    void Score(int index, int slams) {
        for (int i = 0; i < slams; ++i)
            Manager().GameData()->AddAction(Characters().at(index), GameScoreAction::JumpKill);
    }
    std::string Name(int index) { return Characters().at(index)->CharacterName(); }
    int CrownCount() {
        int n = 0;
        for (Character* c : Characters()) n += c->HasCrown() ? 1 : 0;
        return n;
    }
};

TEST_F(LeaderBoardTest, RowsShowTheTwoBestAndThePlayerBelowThemWithItsTrueRank) {
    PassiveOpponents();
    StartPlay();
    ASSERT_TRUE(Board().content->ActiveSelf()) << "shown from the play start";
    ASSERT_EQ(Characters().size(), 8u);

    // All equal: the player is first.
    Board().Refresh();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. You", "2. " + Name(1), ""}));
    EXPECT_TRUE(PlayerCharacter().HasCrown());
    EXPECT_EQ(CrownCount(), 1);

    // Two opponents ahead: the player is third, in the third row.
    Score(3, 2);
    Score(5, 1);
    Board().Refresh();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. " + Name(3), "2. " + Name(5), "3. You"}));
    EXPECT_TRUE(Characters()[3]->HasCrown());
    EXPECT_EQ(CrownCount(), 1) << "the crown left the player";

    // Everyone else ahead: eighth of eight.
    for (int i = 1; i < 8; ++i) Score(i, 1);
    Board().Refresh();
    EXPECT_EQ(Rows()[2], "8. You");
    EXPECT_EQ(Board().PlayerRank(), 8);

    // Knocked out: out of the ranking, the best alive ones lead. (The player's knock-out
    // ends the match and hides the board, so this refresh is asked for by hand.)
    Characters()[3]->Kill();
    PlayerCharacter().Kill();
    Board().Refresh();
    EXPECT_EQ(Board().PlayerRank(), 0);
    EXPECT_EQ(Rows()[2], "") << "no third row without the player";
    EXPECT_EQ(Rows()[0], "1. " + Name(5)) << "the crown goes to the best alive";
    EXPECT_TRUE(Characters()[5]->HasCrown());
    EXPECT_FALSE(Characters()[3]->HasCrown());
}

TEST_F(LeaderBoardTest, FewOrNoAliveCharactersLeaveRowsEmptyAndNobodyCrowned) {
    PassiveOpponents();
    StartPlay();
    for (int i = 0; i < 7; ++i) Characters()[i]->Kill();
    Board().Refresh();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. " + Name(7), "", ""}));
    Characters()[7]->Kill();
    Board().Refresh();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(CrownCount(), 0);
    EXPECT_EQ(Board().Leader(), nullptr);
}

TEST_F(LeaderBoardTest, ScoredActionsRefreshOncePerFrameAndTheLeaderReachesTheCamera) {
    PassiveOpponents();
    StartPlay();
    auto* director = World().FindObjectOfType<Tumbledome::CameraController>(true);
    ASSERT_NE(director, nullptr);
    Score(2, 1);
    EXPECT_FALSE(Characters()[2]->HasCrown()) << "the refresh waits for the end of the frame";
    Step(1);
    EXPECT_TRUE(Characters()[2]->HasCrown());
    EXPECT_EQ(director->GameLeader(), Characters()[2]);
    EXPECT_EQ(Rows()[0], "1. " + Name(2));

    // A knock-out asks for a refresh too: the leader is out, the next one takes over.
    Characters()[2]->Kill();
    Step(1);
    EXPECT_FALSE(Characters()[2]->HasCrown());
    EXPECT_EQ(director->GameLeader(), &PlayerCharacter());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
