// Finding objects by name and tag through the world's index.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using namespace coretest;

namespace {

// A scene in load order: "enemy" twice (the first one inactive), a tagged child
// under an inactive parent, and tags shared between objects.
class FindTest : public ::testing::Test {
  public: // the rows of a table name the objects through member pointers
    void SetUp() override {
        root = &world.createObject("root");
        sleepingEnemy = &make("enemy", "Enemy", root);
        sleepingEnemy->setActive(false);
        awakeEnemy = &make("enemy", "Enemy", root);
        hiddenParent = &make("hiddenParent", "Untagged", root);
        hiddenParent->setActive(false);
        hiddenChild = &make("hiddenChild", "Enemy", hiddenParent);
        camera = &make("camera", "MainCamera", root);
        world.start(*root);
    }
    SceneObject& make(const char* name, const char* tag, SceneObject* parent) {
        SceneObject& o = world.createObject(name, parent);
        o.setTag(tag);
        return o;
    }
    World world;
    SceneObject* root = nullptr;
    SceneObject* sleepingEnemy = nullptr;
    SceneObject* awakeEnemy = nullptr;
    SceneObject* hiddenParent = nullptr;
    SceneObject* hiddenChild = nullptr;
    SceneObject* camera = nullptr;
};

} // namespace

TEST_F(FindTest, ByNameAndTagSeeActiveObjectsUnlessAskedForAll) {
    struct Row {
        bool byTag;
        const char* key;
        bool includeInactive;
        SceneObject* FindTest::*expected; // nullptr member: nothing found
    };
    const Row rows[] = {
        {false, "enemy", false, &FindTest::awakeEnemy},
        {false, "enemy", true, &FindTest::sleepingEnemy},
        {false, "hiddenChild", false, nullptr},
        {false, "hiddenChild", true, &FindTest::hiddenChild},
        {false, "camera", false, &FindTest::camera},
        {false, "Camera", false, nullptr},
        {false, "never used anywhere", true, nullptr},
        {true, "Enemy", false, &FindTest::awakeEnemy},
        {true, "Enemy", true, &FindTest::sleepingEnemy},
        {true, "MainCamera", false, &FindTest::camera},
        {true, "maincamera", false, nullptr},
    };
    for (const Row& row : rows) {
        SceneObject* found = row.byTag ? world.findByTag(row.key, row.includeInactive)
                                       : world.findByName(row.key, row.includeInactive);
        SceneObject* expected = row.expected ? this->*row.expected : nullptr;
        EXPECT_EQ(found, expected)
            << (row.byTag ? "tag " : "name ") << row.key << (row.includeInactive ? " (all)" : "");
    }
}

TEST_F(FindTest, AllByTagAndCountByTag) {
    EXPECT_EQ(world.findAllByTag("Enemy"), std::vector<SceneObject*>{awakeEnemy});
    EXPECT_EQ(world.findAllByTag("Enemy", true),
              (std::vector<SceneObject*>{sleepingEnemy, awakeEnemy, hiddenChild}));
    EXPECT_EQ(world.countByTag("Enemy"), 1) << "only objects active in the scene count";
    hiddenParent->setActive(true);
    sleepingEnemy->setActive(true);
    EXPECT_EQ(world.countByTag("Enemy"), 3);
    EXPECT_EQ(world.countByTag("nobody"), 0);
}

TEST_F(FindTest, TheFirstInLoadOrderEvenAfterRenamingAndRetagging) {
    sleepingEnemy->setActive(true);
    // The camera, later in load order, takes the name of an earlier object and back.
    camera->setName("enemy");
    EXPECT_EQ(world.findByName("enemy"), sleepingEnemy);
    EXPECT_EQ(world.findByName("camera"), nullptr);
    camera->setName("camera");
    EXPECT_EQ(world.findByName("camera"), camera);

    // An earlier object renamed to a later object's name comes first under it.
    sleepingEnemy->setName("camera");
    EXPECT_EQ(world.findByName("camera"), sleepingEnemy);
    EXPECT_EQ(world.findByName("enemy"), awakeEnemy);

    root->setTag("MainCamera");
    EXPECT_EQ(world.findByTag("MainCamera"), root);
    EXPECT_EQ(world.findAllByTag("MainCamera"), (std::vector<SceneObject*>{root, camera}));
    root->setTag("Untagged");
    EXPECT_EQ(world.findByTag("MainCamera"), camera);
    EXPECT_TRUE(root->compareTag("Untagged"));
}

TEST_F(FindTest, DestroyedObjectsLeaveTheIndexAtTheEndOfTheFrame) {
    world.destroy(*awakeEnemy);
    EXPECT_EQ(world.findByName("enemy"), awakeEnemy) << "still there until the end of the frame";
    world.step(kFrame);
    EXPECT_EQ(world.findByName("enemy"), nullptr);
    EXPECT_EQ(world.findByName("enemy", true), sleepingEnemy);
    EXPECT_EQ(world.findAllByTag("Enemy", true),
              (std::vector<SceneObject*>{sleepingEnemy, hiddenChild}));

    // A newcomer that takes the freed slot is found under its own name only.
    SceneObject& newcomer = world.createObject("newcomer", root);
    EXPECT_EQ(world.findByName("newcomer"), &newcomer);
    EXPECT_EQ(world.findByName("enemy"), nullptr);
}

TEST_F(FindTest, PrototypesAreNeverFound) {
    World prototypes(true);
    SceneObject& proto = prototypes.createObject("camera");
    proto.setTag("MainCamera");
    EXPECT_EQ(world.findByName("camera"), camera);
    EXPECT_EQ(prototypes.findByName("camera", true), nullptr);
    EXPECT_EQ(prototypes.findByTag("MainCamera", true), nullptr);
}

TEST_F(FindTest, ComponentsByType) {
    registerProbe();
    EXPECT_EQ(world.findComponent(typeInfoOf<Probe>()), nullptr);
    Probe& onHidden = hiddenChild->addComponent<Probe>();
    Probe& onCamera = camera->addComponent<Probe>();
    EXPECT_EQ(world.findComponent(typeInfoOf<Probe>()), &onCamera);
    EXPECT_EQ(world.findComponent(typeInfoOf<Probe>(), true), &onHidden);
}

// A name or tag is listed from its first lookup on. Objects made, renamed, moved and destroyed
// before that lookup are found as if it had been listed all along: in creation order, which here
// differs from the hierarchy's order and from the order of the memory the objects took.
TEST(FindFirstLookupTest, FindsInCreationOrderWhateverHappenedBefore) {
    World world;
    SceneObject& early = world.createObject("early");
    SceneObject& doomed = world.createObject("doomed", &early);
    SceneObject& late = world.createObject("late");
    world.destroy(doomed);
    world.flushDestruction();
    SceneObject& reused = world.createObject("spare", &early); // takes the doomed one's memory
    SceneObject& moved = world.createObject("spare", &late);
    moved.setParent(&early);
    late.setName("spare");
    reused.setTag("Loot");
    moved.setTag("Loot");
    SceneObject& retagged = world.createObject("retagged");
    retagged.setTag("Loot");
    retagged.setTag("Untagged");
    world.start(std::vector<SceneObject*>{&early, &late, &retagged});

    EXPECT_EQ(world.findByName("doomed", true), nullptr);
    EXPECT_EQ(world.findByName("spare"), &late) << "made before the other two";
    EXPECT_EQ(world.findAllByTag("Loot"), (std::vector<SceneObject*>{&reused, &moved}));
    EXPECT_EQ(world.countByTag("Untagged"), 3);

    // Listed now: what comes, changes and goes from here on keeps the lists right.
    SceneObject& newcomer = world.createObject("newcomer", &late);
    newcomer.setTag("Loot");
    retagged.setTag("Loot");
    late.setName("late");
    world.destroy(reused);
    world.flushDestruction();
    EXPECT_EQ(world.findByName("spare"), &moved);
    EXPECT_EQ(world.findAllByTag("Loot"),
              (std::vector<SceneObject*>{&moved, &retagged, &newcomer}));
    EXPECT_EQ(world.countByTag("Untagged"), 2);
}
