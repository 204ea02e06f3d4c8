// The lifecycle's lists of components by type (World::OfType) and the per-object lookup
// memory behind GetComponent, checked against the searching forms they replace.
#include "WorldFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace {

using EngineTest::WorldTest;

class Base : public Engine::Component {};
class Derived : public Base {};
class Other : public Engine::Component {};
/// A final class is told by the kind stamped when it was added, not by a cast.
class Leaf final : public Base {};
/// An interface beside the component base, as the pointer handlers are.
class Marked {
public:
    virtual ~Marked() = default;
};
// Marked is not a Component, so listing by it has to find the interface on parts whose component
// type is something else.
class MarkedPart : public Engine::Component, public Marked {};

// Copies the maintained list in its own order, so that comparing it with the search checks order
// as well as content.
template <class T>
std::vector<T*> Listed(Engine::World& world) {
    std::vector<T*> out;
    for (T* t : world.OfType<T>()) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> Searched(Engine::World& world) {
    return world.FindObjectsOfType<T>();
}

TEST_F(WorldTest, TypeListsMatchTheWorldSearchThroughEveryLifecycleChange) {
    // A list asked for early, one asked for late (it lists what exists once), and an
    // interface type: all three follow creation, enabling, activation and destruction.
    (void)Listed<Base>(world);
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    std::vector<Engine::Ref<Engine::Component>> parts;
    Engine::Random::InitState(7);
    for (int round = 0; round < 400; ++round) {
        const int what = Engine::Random::Range(0, 7);
        const auto pick = [](auto& v) {
            return v.empty() ? nullptr : v[Engine::Random::Range(0, static_cast<int>(v.size()))].Get();
        };
        Engine::SceneObject* object = pick(objects);
        Engine::Component* part = pick(parts);
        switch (what) {
        case 0:
        case 1: {
            Engine::Transform* parent = object && Engine::Random::Value() < 0.5f ? &object->transform() : nullptr;
            auto& made = world.CreateObject("o", parent);
            objects.emplace_back(made);
            break;
        }
        case 2:
            if (object) {
                const int type = Engine::Random::Range(0, 4);
                if (type == 0) parts.emplace_back(object->AddComponent<Base>());
                if (type == 1) parts.emplace_back(object->AddComponent<Derived>());
                if (type == 2) parts.emplace_back(object->AddComponent<Other>());
                if (type == 3) parts.emplace_back(object->AddComponent<MarkedPart>());
            }
            break;
        case 3:
            if (part) part->Enabled(!part->Enabled());
            break;
        case 4:
            if (object) object->SetActive(!object->ActiveSelf());
            break;
        case 5:
            if (Engine::Random::Value() < 0.5f) {
                if (part) world.Destroy(part);
            } else if (object) {
                world.Destroy(object);
            }
            break;
        case 6:
            Step();
            break;
        }
        ASSERT_EQ(Listed<Base>(world), Searched<Base>(world)) << "round " << round;
        ASSERT_EQ(Listed<Derived>(world), Searched<Derived>(world)) << "round " << round;
        ASSERT_EQ(Listed<Marked>(world), Searched<Marked>(world)) << "round " << round;
        if (round == 200) {
            ASSERT_EQ(Listed<Other>(world), Searched<Other>(world)) << "listed late";
        }
    }
    EXPECT_EQ(Listed<Other>(world), Searched<Other>(world));
    EXPECT_EQ(world.OfType<Derived>().First(), world.FindObjectOfType<Derived>());
}

TEST_F(WorldTest, ComponentLookupFollowsAddingDestroyingAndRemovingSiblings) {
    auto& object = world.CreateObject("o");
    EXPECT_EQ(object.GetComponent<Base>(), nullptr);
    auto& first = object.AddComponent<Derived>();
    EXPECT_EQ(object.GetComponent<Base>(), &first) << "a remembered miss is forgotten when a component comes";
    auto& second = object.AddComponent<Base>();
    // Both components match Base, and the one added first wins.
    EXPECT_EQ(object.GetComponent<Base>(), &first);

    Step(); // inside a frame destruction waits for its end
    class Killer : public Engine::Component {
    public:
        Engine::Component* target = nullptr;
        Engine::Component* seenAfter = nullptr;
        void Update() override {
            if (!target) return;
            gameObject().GetWorld().Destroy(target);
            // Looks up in the same Update as the request, while the target still exists, so a
            // remembered result that pointed at it would show here.
            seenAfter = gameObject().GetComponent<Base>();
            // Cleared so that the second frame returns early and neither uses the destroyed
            // component nor overwrites seenAfter.
            target = nullptr;
        }
    };
    auto& killer = object.AddComponent<Killer>();
    killer.target = &first;
    // The first frame makes the request and destroys the component at its end. The second shows
    // that the killer runs on without a target.
    Step(2);
    EXPECT_EQ(killer.seenAfter, &second) << "a component whose destruction was requested is skipped at once";
    EXPECT_EQ(object.GetComponent<Base>(), &second);
    EXPECT_EQ(object.GetComponent<Derived>(), nullptr);
}

// A final type is found by the kind its components were stamped with when added, and
// only them; a base of it is still found by a cast, its final children among the rest.
TEST_F(WorldTest, AFinalTypeIsFoundByItsStampedKindAndOnlyItsOwn) {
    auto& root = world.CreateObject("root");
    auto& child = world.CreateObject("child", &root.transform());
    auto& grandchild = world.CreateObject("grandchild", &child.transform());
    root.AddComponent<Base>();
    auto& first = root.AddComponent<Leaf>();
    child.AddComponent<Derived>();
    child.AddComponent<Other>();
    auto& second = grandchild.AddComponent<Leaf>();
    EXPECT_EQ(Engine::ComponentAs<Leaf>(&first), &first);
    EXPECT_EQ(Engine::ComponentAs<Leaf>(child.GetComponent<Derived>()), nullptr);
    EXPECT_EQ(root.GetComponent<Leaf>(), &first);
    EXPECT_EQ(child.GetComponent<Leaf>(), nullptr);
    std::vector<Leaf*> leaves;
    root.ForEachComponentInChildren<Leaf>([&](Leaf& leaf) { leaves.push_back(&leaf); });
    EXPECT_EQ(leaves, (std::vector<Leaf*>{&first, &second}));
    EXPECT_EQ(root.GetComponentsInChildren<Base>().size(), 4u) << "a base finds its final children by a cast";
}

} // namespace
