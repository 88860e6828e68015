// A scene file names meshes by their primitive's name; a name that is none is refused by the scene
// check, in release as in debug, rather than left a box or stopped by an assertion.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

TEST(MeshRenderer, AnUnknownMeshNameRefusesTheSceneWithItsPlace) {
    engine::registerRenderComponents();
    std::string pattern = (fs::temp_directory_path() / "robocity-mesh-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "scenes");
    const auto sceneWith = [](const char* mesh) {
        return std::string(R"({"objects": [{"name": "Rock", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": ")") +
               mesh + "\"}}]}]}";
    };
    std::ofstream(dir / "scenes/Good.json") << sceneWith("cylinder");
    std::ofstream(dir / "scenes/Bad.json") << sceneWith("cylindr");

    engine::World world;
    engine::SceneManager manager(world, dir);
    EXPECT_TRUE(manager.loadFileNow("scenes/Good.json"));
    testsupport::LogCapture log;
    EXPECT_FALSE(manager.loadFileNow("scenes/Bad.json"));
    EXPECT_TRUE(log.has("scenes/Bad.json: object \"Rock\", component MeshRenderer, field \"mesh\": "
                        "\"cylindr\" is not a value this field takes"))
        << ::testing::PrintToString(log.errors);
    fs::remove_all(dir);
}

} // namespace
} // namespace rendertest
