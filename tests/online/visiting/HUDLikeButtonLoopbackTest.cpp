// The visiting display's like button against the backend server on loopback: a like takes one of the
// day's likes, raises the visited player's count beside it and shows the mark; a withdrawal gives
// both back; the button takes no tap while an answer is awaited, nor with no likes left.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "hudviews/HUDLikeButton.h"
#include "hudviews/HUDLikesAmount.h"
#include "online/visiting/VisitingLoopback.h"

namespace kor {
namespace {

// Sets up a like button with its mark and, on the root above it, the count display, then wires the
// button to the likes of the player who gives them. The tests call OnButtonClicked as a tap would,
// pump the loopback until the button stops waiting, and compare the allowance, the displayed
// count, the backend's count and the mark.
class HUDLikeButtonLoopbackTest : public testing::VisitingLoopback {
protected:
    // The button was initialised with the player's likes by reference, so the root goes first and
    // a frame of zero length runs before the base fixture takes its own things down.
    void TearDown() override {
        if (_root != nullptr) engine::Object::Destroy(*_root);
        Harness().Step(1, 0.0f);
        VisitingLoopback::TearDown();
    }
    // The likes argument only seeds the display and is not sent to the backend, whose count starts
    // at 0. The fields hold one button, so call this once per test: TearDown destroys just the
    // last root.
    HUDLikeButton& MakeButton(Player& player, const std::string& userId, std::int32_t likes) {
        _root = &engine::GameObject::Create("VisitingHUD");
        engine::GameObject& buttonObject = engine::GameObject::Create("LikeButton", _root->GetTransform());
        _button = &buttonObject.AddComponent<engine::Button>();
        _mark = &engine::GameObject::Create("LikedMark", buttonObject.GetTransform());
        _amount = &_root->AddComponent<HUDLikesAmount>();
        auto& like = buttonObject.AddComponent<HUDLikeButton>();
        like.SetParts(_button, nullptr, _mark);
        _amount->Initialize(likes);
        like.Initialize(userId, *player.likes, _amount);
        return like;
    }
    engine::GameObject* _root = nullptr;
    engine::Button* _button = nullptr;
    engine::GameObject* _mark = nullptr;
    HUDLikesAmount* _amount = nullptr;
};

TEST_F(HUDLikeButtonLoopbackTest, ALikeAndItsWithdrawalMoveTheAllowanceTheCountAndTheMark) {
    Player& b = StartPlayer("b");
    Player& a = StartPlayer("a");
    const std::string bId = b.UserId();
    HUDLikeButton& like = MakeButton(a, bId, 4);
    EXPECT_FALSE(like.ShowsCheckmark());
    EXPECT_TRUE(_button->Interactable());

    like.OnButtonClicked();
    EXPECT_TRUE(like.IsWaiting());
    EXPECT_FALSE(_button->Interactable());
    like.OnButtonClicked();  // ignored while waiting
    ASSERT_TRUE(PumpUntil([&like] { return !like.IsWaiting(); }));
    // One like from a full allowance: 10 becomes 9, the display goes from its seed of 4 to 5, and
    // the backend from 0 to 1. These figures also prove that the second tap counted for nothing.
    EXPECT_EQ(a.likes->AvailableLikes(), 9);
    EXPECT_EQ(_amount->Likes(), 5);
    EXPECT_EQ(_backend->LikesOf(bId), 1);
    EXPECT_TRUE(like.ShowsCheckmark());
    EXPECT_TRUE(_button->Interactable());

    like.OnButtonClicked();
    ASSERT_TRUE(PumpUntil([&like] { return !like.IsWaiting(); }));
    EXPECT_EQ(a.likes->AvailableLikes(), 10);
    EXPECT_EQ(_amount->Likes(), 4);
    EXPECT_EQ(_backend->LikesOf(bId), 0);
    EXPECT_FALSE(like.ShowsCheckmark());
}

TEST_F(HUDLikeButtonLoopbackTest, WithNoLikesLeftTheButtonTakesNoTap) {
    Player& b = StartPlayer("b");
    Player& a = StartPlayer("a");
    // Serialize writes the current state first, so that the zero set next is not overwritten by
    // it; StartManagers then reads the zero back. The button is made after that, from the
    // restarted likes.
    a.likes->Serialize();
    StorageController::GameRoot().GetStorageDict("a").GetStorageDict("LikeRegistrar").Set(LikeRegistrar::AvailableLikesKey,
                                                                                          std::int32_t{0});
    StartManagers(a);
    HUDLikeButton& like = MakeButton(a, b.UserId(), 0);
    EXPECT_FALSE(_button->Interactable());
    // The call goes straight to the handler, past the disabled button, so the handler has to
    // refuse by itself.
    like.OnButtonClicked();
    EXPECT_FALSE(like.IsWaiting());
    EXPECT_EQ(_backend->LikesOf(b.UserId()), 0);
}

}  // namespace
}  // namespace kor
