// Opening an address: which addresses pass, the argument vector for posix_spawnp, and the
// recording.
#include "tests/engine/kits/KitsTestSupport.h"

using namespace engine;
using namespace kitstest;

namespace {

// Checks which addresses are accepted, how the command for one is built, and how the installed
// opener combines the two. The same address table feeds the bare check and the desktop opener, so
// a new row is tested in both. The desktop tests pass their own spawn function, which keeps a
// browser from starting and lets them see the command. Requests are read back from recordings()
// and refusals from the fixture's error list.
struct AddressCase {
    const char* address;
    bool opens;
};

// The scheme is matched without regard to case and must come first, so a leading dash is refused.
// Web addresses need a host right after the two slashes, "market:" needs something behind it, and
// spaces and control characters are refused wherever they stand.
const AddressCase kAddresses[] = {
    {"https://store.example.com/store/apps/details?id=com.robocity.game", true},
    {"http://robocity.example.com/privacy", true},
    {"HTTPS://store.example.com/", true},
    {"market://details?id=com.robocity.game", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"https://store.example.com/\n--help", false},
    {"https://store.example.com/a\rb", false},
    {"https://store.example.com/a b", false},
    {"https://store.example.com/\x7f", false},
    {"https://", false},
    {"https:///etc/passwd", false},
    {"market:", false},
    {"-https://store.example.com", false},
    {"", false},
};

TEST(AddressRefusal, OnlyWebAndStoreAddressesPass) {
    for (const AddressCase& c : kAddresses) {
        EXPECT_EQ(addressRefusal(c.address).empty(), c.opens) << '"' << c.address << '"';
    }
    // A NUL cannot go in the table, because a const char* row would end at it; it is appended to a
    // std::string instead.
    std::string withNul = "https://store.example.com/";
    withNul += '\0';
    EXPECT_FALSE(addressRefusal(withNul).empty());
}

TEST(AddressRefusal, TheAddressIsXdgOpensOneArgument) {
    // The command is a vector of two arguments and no shell line, so spaces, quotes and $() stay
    // inside the second one unchanged. openCommand() does not check the address: this one has
    // spaces, which addressRefusal() turns down.
    const std::string address = "https://store.example.com/a;rm -rf ~&b=$(x)";
    EXPECT_EQ(openCommand(address), (std::vector<std::string>{"xdg-open", address}));
}

class AddressOpenerTest : public ServicesTest {};

TEST_F(AddressOpenerTest, DesktopSpawnsForAcceptedAddressesOnlyAndRecordsEveryRequest) {
    std::vector<std::vector<std::string>> spawned;
    replaceAddressOpener(
        std::make_unique<DesktopAddressOpener>([&](const std::vector<std::string>& command) {
            spawned.push_back(command);
            return pid_t{0}; // no child to collect
        }));
    std::vector<std::string> requested, expectedSpawns;
    for (const AddressCase& c : kAddresses) {
        // A refused address is still recorded as requested, so `requested` takes every row and
        // `expectedSpawns` just those that open.
        const ServiceResult r = addressOpener().open(c.address);
        EXPECT_EQ(r.isOk(), c.opens) << c.address;
        requested.emplace_back(c.address);
        if (c.opens) expectedSpawns.emplace_back(c.address);
    }
    EXPECT_EQ(recordings().urls, requested);
    // An assertion, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(spawned.size(), expectedSpawns.size());
    for (size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_EQ(spawned[i], (std::vector<std::string>{"xdg-open", expectedSpawns[i]}));
    }
    // One log line per refusal, with the newline shown, not written.
    const size_t refused = requested.size() - expectedSpawns.size();
    // The table's 15 rows less the 4 that open leave 11 refusals.
    ASSERT_EQ(errors.size(), refused);
    for (const std::string& line : errors)
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(AddressOpenerTest, ASpawnFailureIsAResultNotACrash) {
    replaceAddressOpener(
        std::make_unique<DesktopAddressOpener>([](const std::vector<std::string>&) {
            // The stub fails as a real spawn would for a missing program: errno set and a pid of
            // -1. The opener has to turn that into an error that names the program.
            errno = ENOENT;
            return pid_t{-1};
        }));
    const ServiceResult r = addressOpener().open("https://store.example.com/");
    EXPECT_FALSE(r.isOk());
    EXPECT_NE(r.error.find("xdg-open"), std::string::npos) << r.error;
}

TEST_F(AddressOpenerTest, RecordingModeRecordsAndChecksButStartsNothing) {
    // installServices(RecordingOnly) ran in SetUp: no spawn function is reachable from it.
    EXPECT_TRUE(addressOpener().open("market://details?id=com.robocity.game").isOk());
    EXPECT_FALSE(addressOpener().open("file:///tmp/x").isOk());
    // Both requests are recorded, and the refused one also leaves the single error line checked
    // below.
    EXPECT_EQ(recordings().urls,
              (std::vector<std::string>{"market://details?id=com.robocity.game", "file:///tmp/x"}));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AddressOpenerTest, QuittingIsRecorded) {
    EXPECT_FALSE(recordings().quitRequested);
    // Under the recording services this sets a flag and returns, so the test process carries on.
    quitApplication();
    EXPECT_TRUE(recordings().quitRequested);
}

} // namespace
