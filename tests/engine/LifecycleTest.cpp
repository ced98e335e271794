/*
 * Checks when the engine makes its calls to components and when objects come to life, go inactive
 * and die. Probe components write each call they receive into a shared journal as "name.Call"; a
 * test changes objects, runs frames with harness.Step() and compares the journal, either whole or
 * filtered to one probe by Calls(). Clearing the journal partway limits a comparison to what
 * follows. Other tests look at handles, searches by type or name, and the log instead. The journal
 * has to outlive the harness, because ending the harness destroys the remaining objects and their
 * teardown calls still write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::test::Calls;
using engine::test::Journal;
using engine::test::Probe;
using Strings = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    Journal journal;  // outlives the harness: teardown calls still write to it
    engine::testing::Harness harness;
};

TEST_F(Lifecycle, CallsRunInOrderAndStartOnlyOnce) {
    GameObject& object = GameObject::Create("probe");
    object.AddComponent<Probe>(journal, "p");
    EXPECT_EQ(Calls(journal, "p"), (Strings{"Awake", "OnEnable"})) << "adding to an active object wakes it at once";

    // Two frames in one go: Start comes once, before the first Update, and the second frame adds
    // only Update and LateUpdate.
    harness.Step(2);
    EXPECT_EQ(Calls(journal, "p"),
              (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));

    journal.clear();
    object.SetActive(false);
    // A frame with the object inactive must leave no Update between OnDisable and OnEnable in the
    // list below.
    harness.Step();
    object.SetActive(true);
    harness.Step();
    EXPECT_EQ(Calls(journal, "p"), (Strings{"OnDisable", "OnEnable", "Update", "LateUpdate"}))
        << "neither Awake nor Start run again";
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    Probe& host = GameObject::Create("host").AddComponent<Probe>(journal, "host");
    host.onUpdate = [this](Probe& self) {
        // The condition limits this to the host's first Update. Without it the second frame would
        // add another "late" probe, and its calls would mix with those of the first under the same
        // name.
        if (self.updates == 1) self.GetGameObject().AddComponent<Probe>(journal, "late");
    };
    harness.Step();
    EXPECT_EQ(Calls(journal, "late"), (Strings{"Awake", "OnEnable"})) << "no Update before its Start";
    harness.Step();
    EXPECT_EQ(Calls(journal, "late"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitAndDisabledComponentsAwakeWithoutEnable) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", parent.GetTransform());
    child.AddComponent<Probe>(journal, "c");
    Probe& disabled = parent.AddComponent<Probe>(journal, "d");
    // Switched off before its object was ever active, so being awake and being enabled can be told
    // apart once the parent is activated.
    disabled.SetEnabled(false);
    harness.Step();
    EXPECT_TRUE(journal.empty()) << "nothing runs under an inactive parent";
    // ActiveSelf is the child's own switch, still on; ActiveInHierarchy also needs every ancestor
    // to be active.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // Activation reaches down to the child's probe at once, without a frame in between. The
    // disabled probe is woken too, but gets no OnEnable, and the next frame gives it neither Start
    // nor Update.
    parent.SetActive(true);
    EXPECT_EQ(Calls(journal, "d"), (Strings{"Awake"}));
    EXPECT_EQ(Calls(journal, "c"), (Strings{"Awake", "OnEnable"}));
    harness.Step();
    EXPECT_EQ(Calls(journal, "d"), (Strings{"Awake"}));

    // Start was held back until now: it comes in the first frame after enabling, before that
    // frame's Update.
    disabled.SetEnabled(true);
    harness.Step();
    EXPECT_EQ(Calls(journal, "d"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndHandlesTurnNull) {
    GameObject& object = GameObject::Create("doomed");
    GameObject& child = GameObject::Create("child", object.GetTransform());
    Probe& probe = object.AddComponent<Probe>(journal, "p");
    child.AddComponent<Probe>(journal, "c");
    Handle<GameObject> objectHandle = object;
    Handle<Probe> probeHandle = probe;
    Handle<GameObject> childHandle = child;
    // This frame gets Awake, OnEnable and Start out of the way, so the next one shows only a
    // running frame and the teardown.
    harness.Step();

    // The request comes from inside the doomed object's own Update, the point where an immediate
    // destruction would pull the probe away under its running call.
    probe.onUpdate = [this](Probe& self) {
        GameObject::Destroy(self.GetGameObject());
        journal.push_back("destroy requested");
    };
    journal.clear();
    harness.Step();
    // Each phase covers both probes before the next begins, parent before child: all Update calls,
    // all LateUpdate calls, then OnDisable for both and only then OnDestroy.
    EXPECT_EQ(journal, (Strings{"p.Update", "destroy requested", "c.Update", "p.LateUpdate", "c.LateUpdate",
                                "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}))
        << "the rest of the frame still runs; the teardown comes last";
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_FALSE(childHandle);
    // A handle whose target was destroyed compares equal to nullptr, and dereferencing it throws
    // instead of reaching a dead object.
    EXPECT_EQ(probeHandle, nullptr);
    EXPECT_THROW(*probeHandle, engine::MissingReferenceException);
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = GameObject::Create("object");
    Probe& first = object.AddComponent<Probe>(journal, "first");
    object.AddComponent<Probe>(journal, "second");
    Handle<Probe> firstHandle = first;
    harness.Step();
    // Requested between two frames, so the component lives on through the whole next Step and is
    // gone after it.
    GameObject::Destroy(first);
    EXPECT_TRUE(firstHandle) << "alive until the end of the frame";
    harness.Step();
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(Calls(journal, "first").back(), "OnDestroy");
    EXPECT_EQ(object.GetComponents<Probe>().size(), 1u);
    // A last call of LateUpdate shows that the neighbour was neither disabled nor destroyed along
    // with the first.
    EXPECT_EQ(Calls(journal, "second").back(), "LateUpdate");
}

TEST_F(Lifecycle, ComponentsNeverAwokenGetNoOnDestroy) {
    GameObject& object = GameObject::Create("sleeper");
    // Inactive before the probe is added, so Awake never runs; teardown then skips OnDisable and
    // OnDestroy as well, and the journal stays empty.
    object.SetActive(false);
    object.AddComponent<Probe>(journal, "p");
    GameObject::Destroy(object);
    harness.Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, ExceptionsInCallsAreLoggedAndTheFrameGoesOn) {
    Probe& thrower = GameObject::Create("thrower").AddComponent<Probe>(journal, "t");
    thrower.onUpdate = [](Probe&) { throw std::runtime_error("update failed"); };
    GameObject::Create("other").AddComponent<Probe>(journal, "o");
    harness.Step();
    // The log entry joins the exception's type name and its what() text.
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Exception, "std::runtime_error: update failed"));
    // The other probe still gets its LateUpdate, so the exception cost neither the rest of the
    // Update phase nor the phases after it.
    EXPECT_EQ(Calls(journal, "o"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsAreFoundByTypeAcrossTheHierarchyAndScenes) {
    struct Marker : engine::Component {};
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", root.GetTransform());
    GameObject& grandchild = GameObject::Create("grandchild", child.GetTransform());
    Marker& deep = grandchild.AddComponent<Marker>();
    Probe& probe = root.AddComponent<Probe>(journal, "p");

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &deep);
    // The search upwards passes the child, which has no Probe, and goes on to the root two levels
    // up.
    EXPECT_EQ(deep.GetComponentInParent<Probe>(), &probe);
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<Marker>(), &deep);
    EXPECT_EQ(GameObject::Find("grandchild"), &grandchild);

    // Only the middle object is switched off. The grandchild's own switch stays on, yet it now
    // counts as inactive, so searches skip it unless true asks for inactive objects as well.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &deep);
    EXPECT_EQ(engine::Object::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<Marker>(true), &deep);
    EXPECT_EQ(GameObject::Find("grandchild"), nullptr);
}

// GetGameObject() has to work while the component is still being constructed, so AddComponent must
// make the owner known before the constructor runs, not after it returns.
TEST_F(Lifecycle, TheObjectIsKnownInTheComponentConstructor) {
    struct NamesItself : engine::Component {
        std::string seen;
        NamesItself() : seen(GetGameObject().Name()) {}
    };
    EXPECT_EQ(GameObject::Create("owner").AddComponent<NamesItself>().seen, "owner");
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndBack) {
    GameObject& inactive = GameObject::Create("inactive");
    inactive.SetActive(false);
    GameObject& object = GameObject::Create("object");
    object.AddComponent<Probe>(journal, "p");
    // Lets Start and the first Update pass, so that after the clear only the calls caused by the
    // two SetParent calls are left. Both act at once, with no frame between them.
    harness.Step();
    journal.clear();
    object.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_FALSE(object.ActiveInHierarchy());
    object.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_EQ(Calls(journal, "p"), (Strings{"OnDisable", "OnEnable"}));
}

TEST_F(Lifecycle, EachTestStartsFromABlankEngine) {
    // Objects left by earlier tests were destroyed with their harness.
    EXPECT_EQ(GameObject::Find("probe"), nullptr);
    // The argument true includes inactive objects, so a leftover that was merely switched off
    // would be found as well.
    EXPECT_EQ(engine::Object::FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(engine::Time::FrameCount(), 0);
}

}  // namespace
