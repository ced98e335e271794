// The popup queue: what opens at once, what waits and in which order, invalid requests, and the
// order of its events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "presentation/popups/PopupManager.h"
#include "presentation/popups/SpinnerManager.h"

namespace kor {
namespace {

// Drives a popup manager with requests and checks both its state and the exact order of its
// events. The fixture's handlers turn each event into a line of text in a shared list, which tests
// clear when only the next call matters. A request opens at once or waits in a queue that moves on
// when the last open popup closes. Further tests cover popup types, which name a class exactly,
// and the spinner's set of requesters. The two popup classes are only declared, since naming a
// type needs no definition.
class PlainPopup;
class OtherPopup;

// A request with a name for the event list and a validity that tests can change at any time, even
// while it waits in the queue.
class TestRequest : public PopupRequest {
public:
    // The type is written with its namespace because the base class has a member function also
    // called PopupType, which would hide it here.
    TestRequest(std::string name, bool enqueue, bool firstInQueue = false)
        : PopupRequest(kor::PopupType::Of<PlainPopup>(), enqueue, true, true, firstInQueue, DefaultHiddenHudRegion),
          Name(std::move(name)) {}
    bool IsValid() const override { return Valid; }
    std::string Name;
    bool Valid = true;
};

// Returned as a shared pointer to the concrete class, so a test can keep it, change Valid later
// and compare it with what the manager returns.
std::shared_ptr<TestRequest> Request(std::string name, bool enqueue, bool firstInQueue = false) {
    return std::make_shared<TestRequest>(std::move(name), enqueue, firstInQueue);
}

class PopupManagerTest : public ::testing::Test {
protected:
    PopupManagerTest() {
        _popups.PopupOpenedEvent += [this](const PopupRequestPtr& r) { _events.push_back("opened " + NameOf(r)); };
        _popups.CurrentPopupChangedEvent +=
            [this](const PopupRequestPtr& r) { _events.push_back("current " + NameOf(r)); };
        // The flag is the second argument of the closing call, so the text shows whether it
        // reached the handler unchanged.
        _popups.PopupClosedEvent += [this](const PopupRequestPtr& r, bool instant) {
            _events.push_back("closed " + NameOf(r) + (instant ? " instant" : ""));
        };
    }
    // The cast is unchecked: it holds because this fixture requests nothing but TestRequest
    // objects, and the pointer must not be null.
    static std::string NameOf(const PopupRequestPtr& request) { return static_cast<const TestRequest&>(*request).Name; }
    // Names of the open popups from the oldest to the topmost.
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (const auto& request : _popups.OpenedPopupRequests()) names.push_back(NameOf(request));
        return names;
    }

    PopupManager _popups;
    std::vector<std::string> _events;
};

TEST_F(PopupManagerTest, EnqueuedRequestOpensAtOnceWhenNothingIsOpenElseWaits) {
    auto a = Request("A", true);
    auto b = Request("B", true);
    _popups.RequestPopup(a);
    _popups.RequestPopup(b);
    EXPECT_EQ(Open(), std::vector<std::string>{"A"});
    EXPECT_TRUE(_popups.IsPopupRequested(b));  // waiting counts as requested
    EXPECT_EQ(_popups.TopPopup(), a);

    _popups.ClosePopup(a, false);
    EXPECT_EQ(Open(), std::vector<std::string>{"B"});
    EXPECT_FALSE(_popups.IsPopupRequested(a));
    // Closing A raises no "current" event of its own, as no popup is left below it; the next one
    // comes with B.
    EXPECT_EQ(_events, (std::vector<std::string>{"opened A", "current A", "closed A", "opened B", "current B"}));
}

// Each such request goes to the very front: the queue is C, then A C, then B A C.
TEST_F(PopupManagerTest, FirstInQueueRequestsJumpTheQueueInReverseArrival) {
    auto open = Request("Open", false);
    _popups.RequestPopup(open);
    auto c = Request("C", true);
    auto a = Request("A", true, true);
    auto b = Request("B", true, true);
    _popups.RequestPopup(c);
    _popups.RequestPopup(a);
    _popups.RequestPopup(b);
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        // One popup is open at a time here, so each close makes the queue open its next request,
        // which is then the top.
        _popups.ClosePopup(_popups.TopPopup(), true);
        order.push_back(NameOf(_popups.TopPopup()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
}

// A request that is not enqueued opens over whatever is showing, ahead of requests already
// waiting.
TEST_F(PopupManagerTest, NotEnqueuedRequestOpensOnTop) {
    auto first = Request("First", false);
    auto second = Request("Second", true);
    _popups.RequestPopup(first);
    _popups.RequestPopup(Request("Queued", true));
    auto third = Request("Third", false);
    _popups.RequestPopup(third);
    EXPECT_EQ(Open(), (std::vector<std::string>{"First", "Third"}));
    // Drops the events of the setup, so the list below holds only what the close raised.
    _events.clear();
    _popups.ClosePopup(third, false);
    EXPECT_EQ(_events, (std::vector<std::string>{"closed Third", "current First"}));  // the queue does not move
    EXPECT_EQ(Open(), std::vector<std::string>{"First"});
    (void)second;
}

TEST_F(PopupManagerTest, InvalidRequestsAreDropped) {
    auto invalid = Request("Invalid", true);
    invalid->Valid = false;
    _popups.RequestPopup(invalid);
    EXPECT_FALSE(_popups.IsShowingPopup());
    EXPECT_FALSE(_popups.IsPopupRequested(invalid));
    EXPECT_TRUE(_events.empty());

    auto open = Request("Open", false);
    _popups.RequestPopup(open);
    _events.clear();
    auto invalidOnTop = Request("InvalidOnTop", false);
    invalidOnTop->Valid = false;
    _popups.RequestPopup(invalidOnTop);
    // The rejected request leaves no event of its own.
    EXPECT_EQ(_events, std::vector<std::string>{"current Open"});  // the current top gets the stage again

    // A request that lapsed while waiting is skipped and the next one opens in the same call.
    auto lapsed = Request("Lapsed", true);
    auto next = Request("Next", true);
    _popups.RequestPopup(lapsed);
    _popups.RequestPopup(next);
    // Valid when it was queued, so it got in; validity is asked again when its turn comes.
    lapsed->Valid = false;
    _events.clear();
    _popups.ClosePopup(open, false);
    EXPECT_EQ(_events, (std::vector<std::string>{"closed Open", "opened Next", "current Next"}));
}

// Closing a request that never opened still raises the closed event, followed by a "current" event
// for the popup that stayed on top.
TEST_F(PopupManagerTest, ClosingARequestThatOnlyWaits) {
    auto open = Request("Open", false);
    auto waiting = Request("Waiting", true);
    _popups.RequestPopup(open);
    _popups.RequestPopup(waiting);
    _events.clear();
    _popups.ClosePopup(waiting, true);
    EXPECT_EQ(_events, (std::vector<std::string>{"closed Waiting instant", "current Open"}));
    EXPECT_TRUE(_popups.IsPopupRequested(waiting));  // still queued
}

// The closed event is raised before the queue moves on. Nothing is open at that moment, so the
// handler's request opens at once although Waiting came first.
TEST_F(PopupManagerTest, HandlerOfTheClosedEventGetsItsRequestBeforeTheQueue) {
    auto open = Request("Open", false);
    auto waiting = Request("Waiting", true);
    auto fromHandler = Request("FromHandler", true);
    _popups.RequestPopup(open);
    _popups.RequestPopup(waiting);
    _popups.PopupClosedEvent += [&](const PopupRequestPtr& closed, bool) {
        // Reacts to this one popup only, so closing another would not request the same popup
        // again.
        if (closed == open) _popups.RequestPopup(fromHandler);
    };
    _popups.ClosePopup(open, false);
    EXPECT_EQ(Open(), std::vector<std::string>{"FromHandler"});
    EXPECT_TRUE(_popups.IsPopupRequested(waiting));
}

TEST_F(PopupManagerTest, ClosingAllOpenPopupsOldestFirst) {
    for (const char* name : {"a", "b", "c"}) _popups.RequestPopup(Request(name, false));
    _popups.RequestPopup(Request("waiting", true));
    _events.clear();
    // Everything: the queue goes first, so nothing opens afterwards.
    _popups.CloseAllPopups(true);
    // While the older ones close, c stays on top and is announced each time. After the last close
    // there is no top left, and no "current" event is raised.
    EXPECT_EQ(_events, (std::vector<std::string>{"closed a instant", "current c", "closed b instant", "current c",
                                                 "closed c instant"}));
    EXPECT_FALSE(_popups.IsShowingPopup());
    EXPECT_FALSE(_popups.IsPopupRequested(nullptr));

    // Only the open ones: the waiting request opens once the last open one has closed.
    for (const char* name : {"a", "b"}) _popups.RequestPopup(Request(name, false));
    const auto waiting = Request("waiting", true);
    _popups.RequestPopup(waiting);
    _events.clear();
    _popups.CloseAllOpenPopups(false);
    // The call closes only what was open when it began: the waiting request opens during it and
    // stays.
    EXPECT_EQ(_events, (std::vector<std::string>{"closed a", "current b", "closed b", "opened waiting", "current waiting"}));
    EXPECT_EQ(Open(), (std::vector<std::string>{"waiting"}));
}

// A base and a derived class, to show that inheritance plays no part in matching types.
class BasePopup {};
class DerivedPopup : public BasePopup {};

TEST(PopupManagerTypeTest, ShowingAPopupOfATypeMeansExactlyThatClassAndOnlyWhenOpen) {
    PopupManager popups;
    popups.RequestPopup(std::make_shared<PopupRequest>(PopupType::Of<DerivedPopup>(), false, true, true, false,
                                                        PopupRequest::DefaultHiddenHudRegion));
    EXPECT_TRUE(popups.IsShowingPopupOfType<DerivedPopup>());
    EXPECT_FALSE(popups.IsShowingPopupOfType<BasePopup>());
    // Enqueued while the derived popup is open, so it has to wait.
    popups.RequestPopup(std::make_shared<PopupRequest>(PopupType::Of<BasePopup>(), true, true, true, false,
                                                        PopupRequest::DefaultHiddenHudRegion));
    EXPECT_FALSE(popups.IsShowingPopupOfType<BasePopup>());  // only queued
}

// One pop undoes two pushes because requests are not counted per requester. The manager's state is
// static, so the counts also rely on no other request being pending, and the test ends with none.
TEST(SpinnerManagerTest, ARequesterIsKeptOnce) {
    // Only the address identifies the requester; its value plays no part.
    const int requester = 0;
    SpinnerManager::PushSpinnerRequest(&requester);
    SpinnerManager::PushSpinnerRequest(&requester);
    EXPECT_EQ(SpinnerManager::RequestCount(), 1u);
    SpinnerManager::PopSpinnerRequest(&requester);
    EXPECT_FALSE(SpinnerManager::HasRequest(&requester));
    EXPECT_EQ(SpinnerManager::RequestCount(), 0u);
}

TEST(PopupTypeTest, NamesOneClassExactly) {
    // The name comes without the enclosing namespaces.
    EXPECT_EQ(PopupType::Of<PlainPopup>().Name(), "PlainPopup");
    EXPECT_EQ(PopupType::Of<PlainPopup>(), PopupType::Of<PlainPopup>());
    EXPECT_NE(PopupType::Of<PlainPopup>(), PopupType::Of<OtherPopup>());
    // A default-constructed type names no class.
    EXPECT_TRUE(PopupType().IsNone());
    EXPECT_FALSE(PopupType::Of<OtherPopup>().IsNone());
    auto request = Request("A", true);
    EXPECT_EQ(request->PopupType(), PopupType::Of<PlainPopup>());
    request->SetDismissable(false);
    EXPECT_FALSE(request->Dismissable());
}

}  // namespace
}  // namespace kor
