/*
 * Loads, switches and unloads scenes in a stepped test engine and checks when objects wake, when
 * they are destroyed and which scene is active. The fixture registers builder functions under
 * scene names; a load request returns an operation that harness.Step advances, and the builder
 * runs when the scene is activated. Probes write their calls to a shared journal under the scene's
 * name, which is how a test sees what happened to a scene's objects. The last two tests cover the
 * memory operations and a routine that awaits a whole scene switch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/Memory.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using engine::test::Calls;
using engine::test::Journal;
using engine::test::Probe;
using Strings = std::vector<std::string>;

class Scenes : public ::testing::Test {
protected:
    Scenes() {
        // Each scene holds one probe tagged with the scene's name, with a child object.
        for (const char* name : {"First", "Loading", "Game"}) {
            // The builder is called later, so name is captured by value. It points to a string
            // literal, which stays valid after the loop.
            SceneManager::Register(name, [this, name](Scene) {
                GameObject& root = GameObject::Create(std::string(name) + "Root");
                root.AddComponent<Probe>(journal, name);
                GameObject::Create("child", root.GetTransform());
                // Written at the end of the builder, so its place in the journal can be compared
                // with that of the probe's Awake.
                journal.push_back(std::string(name) + " built");
            });
        }
    }

    Journal journal;  // outlives the harness: teardown calls still write to it
    engine::testing::Harness harness;
};

TEST_F(Scenes, AdditiveLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    harness.LoadScene("First");
    engine::AsyncOperationPtr load = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    // Set before a frame has run; with activation left allowed, a single Step finishes the load,
    // as the end of this test shows.
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f) << "a builder call has nothing to load ahead";
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        harness.Step();
        progress.push_back(load->Progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(Calls(journal, "Game"), Strings{}) << "the builder waits for activation";
    // While activation is held back the scene cannot be looked up by name either.
    EXPECT_FALSE(SceneManager::GetSceneByName("Game").IsValid());

    load->SetAllowSceneActivation(true);
    // One frame is enough for activation: the builder runs, the objects wake and the operation
    // reports done.
    harness.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(0).Name(), "First");
    Scene game = SceneManager::GetSceneAt(1);
    EXPECT_EQ(game.Name(), "Game");
    EXPECT_TRUE(game.IsLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First") << "an additive load keeps the active scene";
    ASSERT_EQ(game.RootCount(), 1u);
    EXPECT_EQ(game.GetRootGameObjects()[0]->Name(), "GameRoot");
    EXPECT_EQ(Calls(journal, "Game"), (Strings{"Awake", "OnEnable"}))
        << "objects wake once the builder returned; they start in the next frame";
    // Compares positions in the journal. A missing "Game built" would give the end iterator, which
    // is not less than anything here, so the check would fail as well.
    EXPECT_LT(std::find(journal.begin(), journal.end(), "Game built"),
              std::find(journal.begin(), journal.end(), "Game.Awake"));
}

TEST_F(Scenes, UnloadDestroysTheObjectsAndInvalidatesTheHandle) {
    Scene first = harness.LoadScene("First");
    Scene game = harness.LoadScene("Game");
    // Converts to false once the object is gone, so it can be tested after the unload, where a
    // plain pointer would dangle.
    engine::Handle<GameObject> root = game.GetRootGameObjects()[0];
    std::vector<std::string> unloaded;
    const int listener = SceneManager::AddSceneUnloaded([&](Scene scene) { unloaded.push_back(scene.Name()); });

    engine::AsyncOperationPtr unload = SceneManager::UnloadSceneAsync(game);
    ASSERT_NE(unload, nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(game), unload) << "a second request gets the running operation";
    // The scene leaves the count with the request itself, a frame before its objects are
    // destroyed.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_TRUE(root) << "the objects stay until the frame's operations advance";
    harness.Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(root);
    EXPECT_FALSE(game.IsValid());
    EXPECT_EQ(Calls(journal, "Game").back(), "OnDestroy");
    EXPECT_EQ(unloaded, (Strings{"Game"}));
    // The listener writes to a local of this test, while the harness outlives the test body, so it
    // is taken off before the local goes.
    SceneManager::RemoveSceneUnloaded(listener);

    EXPECT_EQ(SceneManager::UnloadSceneAsync(first), nullptr) << "the last scene stays";
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "last loaded scene"));
    // The handle to the unloaded scene is stale by now. The request yields null and an error in
    // the log, not an exception.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(game), nullptr);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "invalid"));
}

TEST_F(Scenes, ObjectsMarkedDontDestroyOnLoadSurviveTheUnloadOfTheirScene) {
    harness.LoadScene("First");
    Scene game = harness.LoadScene("Game");
    GameObject& keeper = *game.GetRootGameObjects()[0];
    // Takes the component but moves its whole GameObject, which leaves the Game scene without
    // roots.
    engine::Object::DontDestroyOnLoad(*keeper.GetComponent<Probe>());
    EXPECT_EQ(game.RootCount(), 0u);
    EXPECT_EQ(keeper.GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_TRUE(keeper.ActiveInHierarchy());

    // An object with a parent cannot be marked by itself; the request is answered with a warning
    // about root objects.
    GameObject& nested = GameObject::Create("nested", GameObject::Create("parent").GetTransform());
    engine::Object::DontDestroyOnLoad(nested);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "root GameObjects"));

    auto unload = SceneManager::UnloadSceneAsync(game);
    harness.StepUntil([&] { return unload->IsDone(); });
    engine::Handle<GameObject> survivor = keeper;
    EXPECT_TRUE(survivor);
    EXPECT_EQ(keeper.GetTransform().ChildCount(), 1u) << "children go along";
    const std::vector<Probe*> probes = engine::Object::FindObjectsOfType<Probe>();
    EXPECT_NE(std::find(probes.begin(), probes.end(), keeper.GetComponent<Probe>()), probes.end());
    EXPECT_EQ(SceneManager::SceneCount(), 1) << "the never-unloaded scene is not counted";
    // Cleared so that the next frame shows just the survivor's calls: it goes on with Update and
    // LateUpdate and does not wake or start again.
    journal.clear();
    harness.Step();
    EXPECT_EQ(Calls(journal, "Game"), (Strings{"Update", "LateUpdate"}));
}

TEST_F(Scenes, ObjectsThatMoveThemselvesWhileWakingDoNotHideTheirSiblings) {
    // Scene-wide services move themselves to the never-unloaded scene in Awake.
    SceneManager::Register("Services", [this](Scene) {
        Probe& service = GameObject::Create("service").AddComponent<Probe>(journal, "service");
        // Takes the first root out of the scene's list while that list is being woken. With
        // service, parent and next in it, a walk by plain index would go on to position 1, now
        // next, and pass over parent.
        service.onAwake = [](Probe& self) { engine::Object::DontDestroyOnLoad(self); };
        GameObject& parent = GameObject::Create("parent");
        Probe& leaving = GameObject::Create("leaving", parent.GetTransform()).AddComponent<Probe>(journal, "leaving");
        // The same one level down: leaving drops out of its parent's children during Awake, and
        // sibling moves up into its place.
        leaving.onAwake = [](Probe& self) { self.GetTransform().SetParent(nullptr); };
        GameObject::Create("sibling", parent.GetTransform()).AddComponent<Probe>(journal, "sibling");
        GameObject::Create("next").AddComponent<Probe>(journal, "next");
    });
    harness.LoadScene("Services");
    for (const char* tag : {"service", "leaving", "sibling", "next"}) {
        // The exact list also rules out a second Awake for objects that turn up in another list
        // while the walk goes on.
        EXPECT_EQ(Calls(journal, tag), (Strings{"Awake", "OnEnable"})) << tag;
    }
    EXPECT_EQ(GameObject::Find("service")->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(Scenes, SingleLoadReplacesEveryLoadedSceneAndBecomesActive) {
    harness.LoadScene("First");
    harness.LoadScene("Loading");
    std::vector<std::string> loaded;
    // Added after the first two loads, so the list holds the single load alone.
    SceneManager::AddSceneLoaded([&](Scene scene, LoadSceneMode mode) {
        loaded.push_back(scene.Name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    harness.LoadScene("Game", LoadSceneMode::Single);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
    // The replaced scenes go through the normal teardown, with OnDestroy as the last call of their
    // probes.
    EXPECT_EQ(Calls(journal, "First").back(), "OnDestroy");
    EXPECT_EQ(Calls(journal, "Loading").back(), "OnDestroy");
    EXPECT_EQ(loaded, (Strings{"Game single"}));
}

TEST_F(Scenes, ActiveSceneReceivesNewObjectsAndMovesOnWhenUnloaded) {
    Scene first = harness.LoadScene("First");
    Scene game = harness.LoadScene("Game");
    // A plain load had left First active, so Game has to be made active before new objects land in
    // it.
    EXPECT_TRUE(SceneManager::SetActiveScene(game));
    EXPECT_EQ(GameObject::Create("made").GetScene(), game);
    auto unload = SceneManager::UnloadSceneAsync(game);
    harness.StepUntil([&] { return unload->IsDone(); });
    // With the active scene gone, the remaining loaded scene takes over without a call to
    // SetActiveScene.
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
    EXPECT_FALSE(SceneManager::SetActiveScene(game));
}

TEST_F(Scenes, UnknownScenesAreErrors) {
    // No builder has this name, so no operation is returned; a caller has to check for null before
    // using the result.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "'Nowhere'"));
}

TEST_F(Scenes, AssetsAreReleasedInTheFrameAndMemoryReclaimedInTheNextOne) {
    engine::AsyncOperationPtr release, reclaim;
    Probe& requester = GameObject::Create("requester").AddComponent<Probe>(journal, "r");
    requester.onUpdate = [&](Probe& self) {
        // Keeps the first frame's operations. Without it the second Update would replace both, and
        // the final check would look at a reclaim requested in that same frame.
        if (self.updates > 1) return;
        release = engine::Memory::UnloadUnusedAssets();
        reclaim = engine::Memory::ReclaimMemory();
    };
    harness.Step();
    ASSERT_TRUE(release && reclaim);
    // Both were requested in the same Update; releasing assets is done by the end of that frame,
    // reclaiming memory takes one frame more.
    EXPECT_TRUE(release->IsDone());
    EXPECT_FALSE(reclaim->IsDone());
    harness.Step();
    EXPECT_TRUE(reclaim->IsDone());
}

TEST_F(Scenes, ALoaderRoutineCanAwaitEveryStepOfASwitch) {
    // The loader's shape: load a loader scene on top, unload the old one, release assets, load the
    // target with activation held back to 0.9, then drop the loader scene.
    harness.LoadScene("First");
    Probe& runner = GameObject::Create("runner").AddComponent<Probe>(journal, "runner");
    // The runner is created in First, which the routine itself unloads. Left there it would be
    // destroyed with the scene, and its routine would end halfway through the switch.
    engine::Object::DontDestroyOnLoad(runner);
    std::vector<float> seen;
    auto routine = [&]() -> engine::Routine {
        co_yield SceneManager::LoadSceneAsync("Loading", LoadSceneMode::Additive);
        co_yield SceneManager::UnloadSceneAsync("First");
        co_yield engine::Memory::UnloadUnusedAssets();
        engine::AsyncOperationPtr load = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
        // Comes before the next yield, so no frame can pass in which the scene would activate by
        // itself.
        load->SetAllowSceneActivation(false);
        // The progress is 0.9 from the request on, so the condition is false at once and seen
        // stays empty. For a load that starts lower, the loop would record one value per frame.
        while (load->Progress() < 0.9f) {
            seen.push_back(load->Progress());
            co_yield nullptr;
        }
        load->SetAllowSceneActivation(true);
        co_yield load;
        SceneManager::SetActiveScene(SceneManager::GetSceneByName("Game"));
        // Requested but not awaited: the routine ends here while the unload is still under way,
        // hence the two extra frames the test steps afterwards.
        SceneManager::UnloadSceneAsync("Loading");
    };
    engine::Coroutine running = runner.StartCoroutine(routine());
    // Asserts the result, so a routine that hangs on one of its waits fails the test here instead
    // of being judged by the checks below.
    ASSERT_TRUE(harness.StepUntil([&] { return !running.IsRunning(); }, 50));
    harness.Step(2);
    EXPECT_EQ(seen, (std::vector<float>{})) << "the load stands at 0.9 from the start";
    // Game is the one scene left; the scene that keeps the runner is not part of the count.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
}

}  // namespace
