// Starting xdg-open without a shell, and collecting it when it ends.
#include "engine/kits/DesktopAddressOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

// Starts a command as a child process and keeps its id, so it can be collected later without
// blocking. launch first reaps the children that have ended, then calls spawn and turns a negative
// id into a logged, failed result.
extern char** environ;

namespace engine {
namespace {

pid_t spawnProgram(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null. The other pointers borrow from
    // command, which must outlive the call.
    argv.push_back(nullptr);

    // The browser must not read the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        // posix_spawnp returns its error code, while launch reads errno.
        errno = error;
        return -1;
    }
    return pid;
}

} // namespace

DesktopAddressOpener::DesktopAddressOpener(Spawn spawnFunction)
    : spawn(spawnFunction ? std::move(spawnFunction) : Spawn(spawnProgram)) {}

DesktopAddressOpener::~DesktopAddressOpener() {
    reapEnded();
}

void DesktopAddressOpener::reapEnded() {
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running and keeps the entry; an id or an error drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

ServiceResult DesktopAddressOpener::launch(const std::vector<std::string>& command) {
    reapEnded();
    const pid_t pid = spawn(command);
    if (pid < 0) {
        const std::string message =
            cat("address opener: cannot start ", command.front(), ": ", std::strerror(errno));
        logError(message);
        return ServiceResult::failed(message);
    }
    // An id of 0 counts as started but is not kept, since waitpid takes 0 to mean a whole process
    // group.
    if (pid > 0) children.push_back(pid);
    return ServiceResult::ok();
}

} // namespace engine
