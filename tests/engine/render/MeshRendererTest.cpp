// A scene file names meshes by their primitive's name and lights by their type; a name that is none
// is refused by the scene check, in release as in debug, rather than left a box (or a sun) or
// stopped by an assertion.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

struct NamedFieldCase {
    const char* component;
    const char* field;
    const char* good;
    const char* bad;
};

TEST(MeshRenderer, AnUnknownMeshOrLightTypeNameRefusesTheSceneWithItsPlace) {
    engine::registerRenderComponents();
    const NamedFieldCase cases[] = {
        {"MeshRenderer", "mesh", "cylinder", "cylindr"},
        {"Light", "type", "point", "spot"},
    };
    for (const NamedFieldCase& c : cases) {
        std::string pattern = (fs::temp_directory_path() / "robocity-mesh-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path dir = pattern;
        fs::create_directories(dir / "scenes");
        const auto sceneWith = [&](const char* value) {
            return std::string(R"({"objects": [{"name": "Rock", "components": [{"type": ")") +
                   c.component + R"(", "fields": {")" + c.field + R"(": ")" + value + "\"}}]}]}";
        };
        std::ofstream(dir / "scenes/Good.json") << sceneWith(c.good);
        std::ofstream(dir / "scenes/Bad.json") << sceneWith(c.bad);

        engine::World world;
        engine::SceneManager manager(world, dir);
        EXPECT_TRUE(manager.loadFileNow("scenes/Good.json")) << c.component;
        testsupport::LogCapture log;
        EXPECT_FALSE(manager.loadFileNow("scenes/Bad.json")) << c.component;
        EXPECT_TRUE(log.has(std::string("scenes/Bad.json: object \"Rock\", component ") +
                            c.component + ", field \"" + c.field + "\": \"" + c.bad +
                            "\" is not a value this field takes"))
            << ::testing::PrintToString(log.errors);
        fs::remove_all(dir);
    }
}

} // namespace
} // namespace rendertest
