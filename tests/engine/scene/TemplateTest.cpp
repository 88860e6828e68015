// Templates: read once, copied by scene instances (with overrides) and by spawns, never changed by
// their copies.
#include "SceneTestSupport.h"

namespace scenetest {
namespace {

using engine::SceneObject;

SceneObject& rootOf(const engine::Template& t) {
    return *engine::objectTable().resolve(t.root().handle);
}
SceneObject& gunUnder(SceneObject& enemy) {
    return *enemy.findChild("Turret")->findChild("Gun");
}

class TemplateTest : public SceneTest {};

TEST_F(TemplateTest, EachInstanceIsItsOwnCopyWithItsOverrides) {
    LogCapture log;
    ASSERT_TRUE(manager.loadNow("Level")) << ::testing::PrintToString(log.errors);
    SceneObject& first = *find("FirstEnemy");
    SceneObject& second = *find("SecondEnemy");
    SceneObject& robot = *find("Robot");

    EXPECT_EQ(first.getComponent<Health>()->hitPoints, 3);
    EXPECT_EQ(second.getComponent<Health>()->hitPoints, 10);
    EXPECT_EQ(first.tag(), "Enemy");
    EXPECT_EQ(first.localPosition(), (engine::Vec3{5, 0, 0}));
    EXPECT_EQ(second.localPosition(), (engine::Vec3{1, 2, 3})) << "the template's own pose";

    // An override may name the scene's ids; the template's own references follow the copy.
    EXPECT_EQ(gunUnder(first).getComponent<Shooter>()->target.get(), &robot);
    EXPECT_EQ(gunUnder(second).getComponent<Shooter>()->target.get(), nullptr);
    EXPECT_EQ(gunUnder(first).getComponent<Shooter>()->muzzle.get(), &gunUnder(first));
    EXPECT_EQ(first.getComponent<Gauge>()->paused.get(), &gunUnder(first));
    EXPECT_EQ(second.getComponent<Gauge>()->paused.get(), &gunUnder(second));

    ASSERT_EQ(first.children().size(), 2u);
    EXPECT_EQ(first.children()[1]->name(), "Flag") << "extra children come after the template's";
    EXPECT_EQ(second.children().size(), 1u);

    const Gauge& spotter = componentOf<Gauge>("Spotter");
    EXPECT_EQ(spotter.paused.get(), &first);
    EXPECT_EQ(spotter.health.get(), second.getComponent<Health>());

    SceneObject& prototype = rootOf(*manager.findTemplate("Enemy"));
    EXPECT_EQ(prototype.name(), "Enemy");
    EXPECT_EQ(prototype.getComponent<Health>()->hitPoints, 10);
    EXPECT_EQ(gunUnder(prototype).getComponent<Shooter>()->target.get(), nullptr);
    EXPECT_EQ(prototype.children().size(), 1u);
}

TEST_F(TemplateTest, AnInstanceOverridesAChildsActiveFlagTagAndTransform) {
    LogCapture log;
    ASSERT_TRUE(manager.loadFileNow("scenes/Overrides.json"))
        << ::testing::PrintToString(log.errors);
    SceneObject& changed = *find("Changed");
    SceneObject& unchanged = *find("Unchanged");
    struct Row {
        const char* what;
        SceneObject* object;
        bool isActive;
        const char* tag;
        engine::Vec3 position, rotation, scale;
    };
    const engine::Vec3 zero{0, 0, 0}, one{1, 1, 1};
    const Row rows[] = {
        {"Changed/Turret",
         changed.findChild("Turret"),
         false,
         "Turret",
         {0, 1, 0},
         {0, 90, 0},
         {2, 2, 2}},
        {"Changed/Turret/Gun", &gunUnder(changed), true, "Gun", zero, zero, one},
        {"Unchanged/Turret", unchanged.findChild("Turret"), true, "Untagged", zero, zero, one},
        {"Unchanged/Turret/Gun", &gunUnder(unchanged), true, "Untagged", zero, zero, one},
    };
    for (const Row& row : rows) {
        const SceneObject& o = *row.object;
        EXPECT_EQ(o.activeSelf(), row.isActive) << row.what;
        EXPECT_EQ(o.tag(), row.tag) << row.what;
        EXPECT_EQ(o.localPosition(), row.position) << row.what;
        EXPECT_NEAR(engine::length(o.localEulerAngles() - row.rotation), 0, 1e-3f) << row.what;
        EXPECT_EQ(o.localScale(), row.scale) << row.what;
    }
    // The same override may set a child's own keys and its component's fields.
    SceneObject& changedGun = gunUnder(changed);
    EXPECT_EQ(changedGun.getComponent<Shooter>()->target.get(), find("Plain"));
    EXPECT_FALSE(changedGun.isActiveInScene()) << "under the turret switched off";
    EXPECT_EQ(world.findByTag("Gun"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(world.findByTag("Gun", true), &changedGun);

    SceneObject& prototype = rootOf(*manager.findTemplate("Enemy"));
    EXPECT_TRUE(prototype.findChild("Turret")->activeSelf()) << "the template is left alone";
    EXPECT_EQ(prototype.findChild("Turret")->tag(), "Untagged");
}

TEST_F(TemplateTest, ATemplateFileIsReadOnceAndCopiedAfterwards) {
    const engine::Template* enemy = manager.findTemplate("Enemy");
    ASSERT_NE(enemy, nullptr);
    content.write("templates/Enemy.json", "not json at all");
    LogCapture log;
    EXPECT_EQ(manager.findTemplate("Enemy"), enemy);
    EXPECT_TRUE(manager.loadNow("Level"));
    EXPECT_TRUE(manager.loadNow("Level"));
    EXPECT_TRUE(log.errors.empty()) << ::testing::PrintToString(log.errors);
    EXPECT_EQ(find("SecondEnemy")->getComponent<Health>()->hitPoints, 10);
}

TEST_F(TemplateTest, ASpawnIsALiveCopyThatLeavesTheTemplateAlone) {
    const engine::Template* enemy = manager.findTemplate("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(journal().empty()) << "a template's components get no hooks";
    EXPECT_EQ(world.findByName("Enemy"), nullptr) << "a template is not part of the scene";

    SceneObject& copy = world.spawn(*enemy);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Enemy:create", "Enemy:enable", "Enemy:create",
                                                   "Enemy:enable"}));
    EXPECT_EQ(world.findByName("Enemy"), &copy);
    EXPECT_EQ(world.findByName("Gun"), &gunUnder(copy));
    EXPECT_EQ(copy.getComponent<Gauge>()->goal, 7);
    EXPECT_EQ(gunUnder(copy).getComponent<Shooter>()->muzzle.get(), &gunUnder(copy));

    copy.getComponent<Health>()->hitPoints = 1;
    EXPECT_EQ(rootOf(*enemy).getComponent<Health>()->hitPoints, 10);
    EXPECT_EQ(world.spawn(*enemy).getComponent<Health>()->hitPoints, 10);
}

TEST_F(TemplateTest, ATemplateMayHoldInstancesOfAnother) {
    content.write("templates/Squad.json", R"({"root": {"name": "Squad", "children": [
        {"template": "Enemy", "name": "Leader", "overrides": [{"path": "", "component": "Health", "fields": {"hitPoints": 30}}]},
        {"template": "Enemy", "name": "Grunt", "overrides": [{"path": "Turret/Gun", "component": "Shooter", "fields": {"target": "leader"}}],
         "id": "grunt"},
        {"id": "leader", "name": "Marker"}]}})");
    LogCapture log;
    const engine::Template* squad = manager.findTemplate("Squad");
    ASSERT_NE(squad, nullptr) << ::testing::PrintToString(log.errors);
    SceneObject& copy = world.spawn(*squad);
    EXPECT_EQ(copy.findChild("Leader")->getComponent<Health>()->hitPoints, 30);
    EXPECT_EQ(copy.findChild("Grunt")->getComponent<Health>()->hitPoints, 10);
    EXPECT_EQ(gunUnder(*copy.findChild("Grunt")).getComponent<Shooter>()->target.get(),
              copy.findChild("Marker"));
}

TEST_F(TemplateTest, AMissingTemplateIsNullAndNamesItsFile) {
    LogCapture log;
    EXPECT_EQ(manager.findTemplate("Nope"), nullptr);
    EXPECT_TRUE(log.has("templates/Nope.json: cannot read the file: No such file or directory"))
        << ::testing::PrintToString(log.errors);
    EXPECT_EQ(manager.findTemplate("../scenes/Menu"), nullptr);
    EXPECT_TRUE(log.has("template name \"../scenes/Menu\" is not a file name under templates/"));
    EXPECT_EQ(manager.findTemplate("Broken"), nullptr);
    EXPECT_EQ(log.errors.size(), 3u);
}

} // namespace
} // namespace scenetest
