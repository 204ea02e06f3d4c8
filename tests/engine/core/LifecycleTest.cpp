/*
 * Puts a small world through creation, activation, frames, scene loads and destruction, and checks
 * which component hooks run and in what order. Probe components append "tag:hook" strings to a log
 * they hold by reference; a test acts, compares the log with the expected list and clears it
 * before the next act. A Destroy call is a request that is carried out at the end of a frame, so
 * tests step the world before they expect an object to be gone. From then on they ask a Ref about
 * the object, since plain references and pointers to it dangle.
 */
#include "WorldFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace {

using EngineTest::WorldTest;

// Records every lifecycle call, tagged with its name, into a shared log.
class Recorder : public Engine::Component {
public:
    // The log is kept by reference and still written to in OnDestroy, so it has to outlive the
    // component.
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    // Makes Note throw from Update alone; the other hooks go on recording, so a test can see how
    // far the frame gets after the failure.
    bool throwInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        log_.push_back(tag_ + ":" + what);
        // Thrown after the push, so the failing Update still shows in the log. Wrapping `what` in
        // a std::string compares the text, not the pointers.
        if (throwInUpdate && std::string(what) == "Update") throw std::runtime_error("boom");
    }
    std::vector<std::string>& log_;
    std::string tag_;
};

using Log = std::vector<std::string>;

// Has an Update and nothing else: the world's other walks drop it after their first call.
class UpdateOnly : public Engine::Component {
public:
    UpdateOnly(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Update() override { log_.push_back(tag_ + ":Update"); }

private:
    Log& log_;
    std::string tag_;
};

TEST_F(WorldTest, LifecycleRunsInTheDocumentedOrderWithinOneFrame) {
    Log& log = calls;
    auto& object = world.CreateObject("a");
    object.AddComponent<Recorder>(log, "a");
    // Both hooks run inside AddComponent, before any frame; Start is still owed and comes with the
    // first Step.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    log.clear();
    // 1/50 s: exactly one fixed step of 0.02 s.
    Step(1, 0.02f);
    EXPECT_EQ(log, (Log{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    // Taken while the object lives: after the frame that destroys it `object` dangles, and this
    // handle is what the last check can still ask.
    Engine::Ref<Engine::SceneObject> objectRef(object);
    world.Destroy(&object);
    EXPECT_TRUE(log.empty()) << "outside a frame destruction waits for the end of the next frame";
    EXPECT_TRUE(objectRef.IsPresent());
    EXPECT_TRUE(object.IsDestroyRequested());
    Step(1, 0.02f);
    // A doomed object gets its full last frame: the three update hooks run first, then OnDisable
    // and OnDestroy. Start is absent because it already ran in the first frame.
    EXPECT_EQ(log, (Log{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(objectRef.IsPresent());
}

TEST_F(WorldTest, AHandleReadsAbsentOnceItsObjectDiesEvenWhenTheSlotIsReusedAndDereferencingItAsserts) {
    auto& first = world.CreateObject("first");
    const Engine::Ref<Engine::SceneObject> handle(first);
    const Engine::Ref<Engine::SceneObject> copy = handle;
    EXPECT_EQ(copy.Get(), &first);
    world.Destroy(&first);
    Step(1, 0.02f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_TRUE(handle == copy) << "two absent handles are equal";

    // Freed slots are handed out again, newest first: the old handle must not see a
    // newcomer in its slot.
    auto& second = world.CreateObject("second");
    const Engine::Ref<Engine::SceneObject> fresh(second);
    EXPECT_EQ(fresh.Get(), &second);
    EXPECT_FALSE(handle.IsPresent());
    // If the slot was reused, both handles name the same one, and a comparison by slot alone would
    // call them equal.
    EXPECT_FALSE(handle == fresh);

#ifdef NDEBUG
    // With NDEBUG the assertion is compiled out and there is no death to expect. The checks above
    // have already run when the skip is reached.
    GTEST_SKIP() << "the dereference of a dead handle is asserted in debug builds";
#else
    EXPECT_DEATH((void)handle->Name(), "handle whose object is destroyed");
    // A default-made Ref never had an object, yet it is expected to die with the same message as
    // one whose object is gone.
    EXPECT_DEATH((void)*Engine::Ref<Engine::SceneObject>(), "handle whose object is destroyed");
#endif
}

TEST_F(WorldTest, EachFrameHookCallsItsOwnersInCreationOrderThroughDropsAndDestruction) {
    Log& log = calls;
    auto& a = world.CreateObject("a");
    a.AddComponent<Recorder>(log, "a");
    auto& b = world.CreateObject("b");
    b.AddComponent<UpdateOnly>(log, "b");
    world.CreateObject("c").AddComponent<Recorder>(log, "c");
    // The first frame makes the first call of every hook, which is when b falls out of the fixed
    // and late walks; the second frame runs with b already gone from them.
    Step(2, 0.02f);
    // The one without fixed and late hooks has left those walks; destroying it, then the
    // first one, must leave everyone else's place in every walk alone.
    world.Destroy(&b);
    Step(1, 0.02f);
    world.CreateObject("d").AddComponent<Recorder>(log, "d");
    world.Destroy(&a);
    // Cleared after d is made, so d's Awake and OnEnable, which ran inside AddComponent, stay out
    // of the list below.
    log.clear();
    Step(1, 0.02f);
    // A hook goes through its owners before the next hook begins, and the newcomer's Start
    // precedes them all. Although doomed, a keeps its first place in each walk until its own end.
    EXPECT_EQ(log, (Log{"d:Start", "a:FixedUpdate", "c:FixedUpdate", "d:FixedUpdate", "a:Update", "c:Update",
                        "d:Update", "a:LateUpdate", "c:LateUpdate", "d:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    log.clear();
    Step(1, 0.02f);
    EXPECT_EQ(log, (Log{"c:FixedUpdate", "d:FixedUpdate", "c:Update", "d:Update", "c:LateUpdate", "d:LateUpdate"}));
}

TEST_F(WorldTest, WalksAndSearchesKeepCreationOrderWhileManyObjectsComeAndGo) {
    // Enough objects that a few deaths leave holes in the lists for a while, and enough
    // deaths later that the lists are closed up: the living keep their order throughout.
    Log& log = calls;
    std::vector<Engine::SceneObject*> objects;
    for (int i = 0; i < 40; ++i) {
        // Names repeat on purpose: Find has to pick the earliest living "even" among up to twenty
        // that match.
        objects.push_back(&world.CreateObject(i % 2 == 0 ? "even" : "odd"));
        objects.back()->AddComponent<UpdateOnly>(log, std::to_string(i));
    }
    std::vector<bool> alive(objects.size(), true);
    // Captures `alive` by reference, so each call gives the list for the deaths marked so far.
    const auto expected = [&] {
        Log order;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (alive[i]) order.push_back(std::to_string(i) + ":Update");
        }
        return order;
    };
    // The batches take the head, the middle, neighbours, nine in one frame, and the tail. In total
    // 15 of the 40 die, which leaves 25.
    const std::vector<std::vector<int>> deaths = {{0}, {3, 17}, {1, 2}, {4, 5, 6, 7, 8, 9, 10, 11, 12}, {39}};
    for (const std::vector<int>& frame : deaths) {
        for (int i : frame) {
            world.Destroy(objects[static_cast<std::size_t>(i)]);
            alive[static_cast<std::size_t>(i)] = false;
        }
        // The doomed still update in the frame that removes them, so this frame's log is thrown
        // away and the next one, with survivors only, is compared.
        Step();
        log.clear();
        Step();
        EXPECT_EQ(log, expected());
        // Indices of the first living object and the first living even one. After {1, 2} die, 0 to
        // 3 are gone and both are 4; after the batch 4 to 12, they are 13 and 14. Objects 13 and
        // 14 are never killed, so both loops stop inside the vector.
        std::size_t firstAlive = 0, firstEven = 0;
        while (!alive[firstAlive]) ++firstAlive;
        while (!alive[firstEven] || firstEven % 2 != 0) ++firstEven;
        EXPECT_EQ(world.Find("even"), objects[firstEven]);
        // No object here was given a tag, so this search must return exactly the living ones, in
        // creation order: 39 after the first batch, 25 after the last.
        EXPECT_EQ(world.FindGameObjectsWithTag("Untagged").front(), objects[firstAlive]);
        EXPECT_EQ(world.FindGameObjectsWithTag("Untagged").size(),
                  static_cast<std::size_t>(std::count(alive.begin(), alive.end(), true)));
    }
    // Made after the deaths, a newcomer walks last.
    world.CreateObject("late").AddComponent<UpdateOnly>(log, "late");
    log.clear();
    Step();
    // expected() goes through `objects`, which does not hold the newcomer, so its entry is added
    // by hand at the end.
    Log withLate = expected();
    withLate.push_back("late:Update");
    EXPECT_EQ(log, withLate);
}

TEST_F(WorldTest, DestructionInsideAFrameIsDeferredAndHandlesReadAbsentAfterwards) {
    Log& log = calls;
    auto& object = world.CreateObject("a");
    auto& rec = object.AddComponent<Recorder>(log, "a");
    Engine::Ref<Recorder> ref(rec);
    Engine::Ref<Engine::SceneObject> objectRef(object);

    // Requests the destruction from inside an Update, the case where other objects are still being
    // walked.
    class Killer : public Engine::Component {
    public:
        Engine::Ref<Engine::SceneObject> target;
        void Update() override {
            gameObject().GetWorld().Destroy(target.Get());
            // Read straight after the request, in the same Update; a Destroy that deleted at once
            // would leave this false.
            stillPresentDuringFrame = target.IsPresent();
        }
        bool stillPresentDuringFrame = false;
    };
    auto& killer = world.CreateObject("killer").AddComponent<Killer>();
    killer.target = objectRef;
    Step();
    EXPECT_TRUE(killer.stillPresentDuringFrame);
    EXPECT_FALSE(ref.IsPresent());
    EXPECT_FALSE(objectRef.IsPresent());
    // Killer writes nothing to the log, so the target's OnDestroy is the last entry.
    EXPECT_EQ(log.back(), "a:OnDestroy");
}

TEST_F(WorldTest, DisabledComponentGetsNoFrameCallsButComponentsOfInactiveObjectsWakeOnActivation) {
    Log& log = calls;
    auto& object = world.CreateObject("a");
    // Deactivated before the component is added; otherwise AddComponent would wake it at once.
    object.SetActive(false);
    auto& rec = object.AddComponent<Recorder>(log, "a");
    Step();
    EXPECT_TRUE(log.empty()) << "inactive objects do not wake their components";
    object.SetActive(true);
    // Activation itself runs the held-back Awake and OnEnable, with no frame in between.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    log.clear();
    rec.Enabled(false);
    EXPECT_EQ(log, (Log{"a:OnDisable"}));
    log.clear();
    // The component was disabled before its first active frame, so its Start is still owed after
    // these three frames.
    Step(3);
    EXPECT_TRUE(log.empty());
    rec.Enabled(true);
    // A frame of zero length gives the fixed clock nothing to consume, which is why FixedUpdate is
    // missing from the list. The owed Start runs now, after OnEnable.
    Step(1, 0.0f);
    EXPECT_EQ(log, (Log{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(WorldTest, ChildrenFollowTheirParentsActiveStateAndAreDestroyedWithIt) {
    Log& log = calls;
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>(log, "c");
    log.clear();
    // Switches off the parent alone. The child keeps its own flag, so ActiveSelf stays true while
    // ActiveInHierarchy turns false, and its component hears OnDisable at once.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(log, (Log{"c:OnDisable"}));
    parent.SetActive(true);
    Engine::Ref<Engine::SceneObject> childRef(child);
    // The request names just the parent; the child has to go with it.
    world.Destroy(&parent);
    world.RunFrames(1); // destruction happens at the end of a frame
    EXPECT_FALSE(childRef.IsPresent());
}

TEST_F(WorldTest, ExceptionInGameCodeIsLoggedAndTheFrameGoesOn) {
    Log& log = calls;
    auto& a = world.CreateObject("a").AddComponent<Recorder>(log, "a");
    world.CreateObject("b").AddComponent<Recorder>(log, "b");
    a.throwInUpdate = true;
    // Zero length again keeps fixed steps out. The throw in a's Update must stop neither b's
    // Update nor the LateUpdate walk that follows.
    Step(1, 0.0f);
    // An ASSERT, because the next line reads errors_[0] and an empty list must end the test first.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(log.begin(), log.end(), "b:LateUpdate"), log.end());
    EXPECT_EQ(Engine::Log::Errors(), 1);
}

TEST_F(WorldTest, TemplateCopiesWakeAfterTheWholeCopyIsBuilt) {
    Log& log = calls;
    // The template's builder fills in the root it is handed and may create children under it. The
    // "built" entries mark when each part was put together relative to the hooks.
    Engine::Template source{"thing", [&log](Engine::SceneObject& root) {
                                root.AddComponent<Recorder>(log, "root");
                                log.push_back("built root");
                                auto& child = root.GetWorld().CreateObject("child", &root.transform());
                                child.AddComponent<Recorder>(log, "child");
                                log.push_back("built child");
                            }};
    auto& copy = world.Instantiate(source, {1, 2, 3}, Engine::kIdentity);
    // Outside a template AddComponent wakes a component at once; here waking is held back until
    // the builder returns. Then the root gets both its hooks before the child gets its own.
    EXPECT_EQ(log, (Log{"built root", "built child", "root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    EXPECT_EQ(copy.transform().Position(), Engine::Vec3(1, 2, 3));
    EXPECT_NE(copy.transform().Find("child"), nullptr);
}

TEST_F(WorldTest, FindObjectOfTypeSkipsInactiveObjects) {
    Log& log = calls;
    auto& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log, "h");
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    auto& shown = world.CreateObject("shown").AddComponent<Recorder>(log, "s");
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &shown);
    // Passing true lets inactive objects count. Two recorders match now, so the check asks for
    // some result and not for a particular one.
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(WorldTest, SceneLoadReplacesTheLoadedScenesAndUnloadDestroysTheirObjects) {
    Log& log = calls;
    world.RegisterScene("Boot",
                        [&log](Engine::World& w) { w.CreateObject("boot").AddComponent<Recorder>(log, "boot"); });
    world.RegisterScene("Game",
                        [&log](Engine::World& w) { w.CreateObject("game").AddComponent<Recorder>(log, "game"); });
    // Called outside a frame, the load builds the scene before it returns, so the log can be
    // checked with no Step.
    world.LoadScene("Boot");
    EXPECT_EQ(log, (Log{"boot:Awake", "boot:OnEnable"}));
    log.clear();
    class Loader : public Engine::Component {
    public:
        void Update() override {
            // `done` is written after LoadScene returns, on an object of the scene being replaced,
            // so the load must not delete that object inside the call.
            if (!done) gameObject().GetWorld().LoadScene("Game");
            done = true;
        }
        bool done = false;
    };
    world.Find("boot")->AddComponent<Loader>();
    Step();
    EXPECT_EQ(world.GetScene("Boot"), nullptr);
    ASSERT_NE(world.Find("game"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "boot:OnDestroy"), log.end());
    // A name that was not registered is expected to give one logged error and no exception.
    world.LoadScene("Missing");
    EXPECT_EQ(errors_.size(), 1u);
    // Unlike a Destroy outside a frame, this unload takes effect before it returns, so the search
    // needs no Step first.
    world.UnloadScene("Game");
    EXPECT_EQ(world.Find("game"), nullptr);
}

// Leaves an heir in its scene when it goes: an unload that let it would never end.
class Heir : public Engine::Component {
public:
    // The counter is shared by reference with the test function and changed during teardown, so it
    // must outlive the components.
    explicit Heir(int& made) : made_(made) {}

protected:
    void OnDestroy() override {
        // Counted before the new object is asked for, so the attempt shows even when the heir is
        // refused.
        ++made_;
        gameObject().GetWorld().CreateObject("heir").AddComponent<Heir>(made_);
    }

private:
    int& made_;
};

// Unloads a scene whose objects make more objects as they go, then plays on.
void UnloadASceneThatKeepsMakingObjects(Engine::World& world, const std::vector<std::string>& errors) {
    // The registered builder captures this local by reference, so the "Endless" scene must not be
    // loaded again once this function has returned.
    int made = 0;
    world.RegisterScene("Endless", [&made](Engine::World& w) {
        for (int i = 0; i < 3; ++i) w.CreateObject("founder").AddComponent<Heir>(made);
    });
    world.RegisterScene("Next", [](Engine::World& w) { w.CreateObject("next"); });
    world.LoadScene("Endless");
    // Replaces "Endless", so the founders die here and each one tries to leave an heir in the
    // scene that is going away.
    world.LoadScene("Next");
    EXPECT_EQ(world.GetScene("Endless"), nullptr);
    // One count for each of the three founders; a fourth would mean that an heir had woken and
    // been destroyed in its turn.
    EXPECT_EQ(made, 3) << "the heirs are refused: they never wake, so they make nobody";
    EXPECT_EQ(world.Find("heir"), nullptr);
    EXPECT_NE(world.Find("next"), nullptr);
    // Leaves the function when nothing was logged, because errors.back() on an empty vector is
    // undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("'heir'"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("'founder'"), std::string::npos) << "the culprit is named: " << errors.back();
    world.RunFrames(3);
}

TEST_F(WorldTest, AnUnloadIsTotalObjectsMadeInTheDyingSceneAreRefusedAndAssertedInDebugBuilds) {
    // In debug builds the macro runs the function in a child process that must die with this
    // message. With NDEBUG it runs the function in place, and the expectations inside it do the
    // checking.
    EXPECT_DEBUG_DEATH(UnloadASceneThatKeepsMakingObjects(world, errors_), "scene being unloaded");
}

TEST_F(WorldTest, FixedStepsFollowTheScaledClockAndTheStepLength) {
    class Counter : public Engine::Component {
    public:
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step DeltaTime is expected to read the fixed step's length, not the
            // frame's.
            lastDelta = Engine::Time::DeltaTime();
        }
        int steps = 0;
        float lastDelta = 0;
    };
    auto& counter = world.CreateObject("c").AddComponent<Counter>();
    // 1 s of scaled time in steps of 0.02 s gives 50 steps.
    world.RunSeconds(1.0f);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
    counter.steps = 0;
    Engine::Time::TimeScale(0.5f);
    // At half scale one real second is 0.5 s of game time: 0.5 / 0.02 = 25 steps.
    world.RunSeconds(1.0f);
    EXPECT_EQ(counter.steps, 25);
    counter.steps = 0;
    Engine::Time::FixedDeltaTime(0.01f);
    // The scale is still one half, so 0.5 s in steps of 0.01 s gives 50 steps again.
    world.RunSeconds(1.0f);
    EXPECT_EQ(counter.steps, 50);
    // Three runs of one real second make 3.0 unscaled; the scaled clock has 1.0 + 0.5 + 0.5 = 2.0.
    EXPECT_NEAR(world.GetClock().unscaledTime, 3.0, 1e-3);
    EXPECT_NEAR(world.GetClock().time, 2.0, 1e-3);
}

} // namespace

namespace {

using EngineTest::WorldTest;

TEST_F(WorldTest, ObjectsKeptAcrossLoadsSurviveASingleLoadAndTheRestGoes) {
    world.RegisterScene("A", [](Engine::World& w) {
        auto& kept = w.CreateObject("kept");
        w.CreateObject("child", &kept.transform());
        w.CreateObject("dropped");
    });
    world.RegisterScene("B", [](Engine::World& w) { w.CreateObject("fresh"); });
    world.LoadScene("A");
    Engine::SceneObject& kept = *world.Find("kept");
    // Names the root alone; its child must come along, while "dropped", a separate root in the
    // same scene, stays behind and goes with it.
    world.DontDestroyOnLoad(kept);
    Engine::Ref<Engine::SceneObject> keptRef(kept);
    world.LoadScene("B");
    EXPECT_TRUE(keptRef.IsPresent());
    EXPECT_NE(keptRef->transform().Find("child"), nullptr) << "the whole tree moves";
    EXPECT_EQ(world.Find("dropped"), nullptr);
    EXPECT_NE(world.Find("fresh"), nullptr);
    EXPECT_EQ(world.ActiveScene().Name(), "B") << "new objects still go to the loaded scene";
}

} // namespace

namespace {

// Listens to a shared event while enabled; the first one to hear it destroys the others.
class Listening : public Engine::Component {
public:
    // Both references must outlive the component. `all` is still being filled while listeners are
    // made, and Heard reads it later, when the list is complete.
    Listening(Engine::Event<>& event, std::vector<Listening*>& all) : event_(event), all_(all) {}
    int heard = 0;
    bool heardWhileDoomed = false;

protected:
    void OnEnable() override { event_.Add(this, &Listening::Heard); }
    // Takes out the same object and method pair that OnEnable added. Destruction runs OnDisable
    // too, and that is how a destroyed listener leaves the event.
    void OnDisable() override { event_.Remove(this, &Listening::Heard); }

private:
    void Heard() {
        ++heard;
        // Looked at before this call destroys anyone, so it turns true only if an earlier listener
        // had already asked for this one's end. Once true it stays true.
        heardWhileDoomed = heardWhileDoomed || gameObject().IsDestroyRequested();
        // The first listener in the list does the destroying; the others just count.
        if (all_.front() != this) return;
        for (Listening* other : all_) {
            if (other != this) gameObject().GetWorld().Destroy(&other->gameObject());
        }
    }
    Engine::Event<>& event_;
    std::vector<Listening*>& all_;
};

TEST_F(WorldTest, AListenerDestroyedByAnEventRaisedOutsideAFrameIsStillThereForTheRestOfTheRaise) {
    // Entering a state from outside a frame raises its entry event; a handler that tears
    // down screens listening to the same event used to delete them under the raise, which
    // then called into freed memory.
    Engine::Event<> entered;
    std::vector<Listening*> all;
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    for (int i = 0; i < 3; ++i) {
        auto& object = world.CreateObject("listener");
        all.push_back(&object.AddComponent<Listening>(entered, all));
        objects.emplace_back(object);
    }
    entered.Invoke();
    // Reads through raw pointers, which is valid because the two doomed objects last until the end
    // of the next frame. Each has been called once, so the raise went on past the requests.
    for (Listening* l : all) EXPECT_EQ(l->heard, 1);
    EXPECT_TRUE(all[1]->heardWhileDoomed);
    EXPECT_TRUE(objects[2].IsPresent()) << "destruction waits for the end of the next frame";
    Step();
    EXPECT_TRUE(objects[0].IsPresent());
    EXPECT_FALSE(objects[1].IsPresent());
    EXPECT_FALSE(objects[2].IsPresent());
    EXPECT_EQ(entered.Count(), 1u) << "the destroyed ones left the event";
    // The survivor leaves the event before the event, a local, goes out of scope.
    world.Destroy(objects[0].Get());
    // The request alone leaves the survivor registered; this frame runs its OnDisable while
    // `entered` still exists.
    Step();
}

} // namespace
