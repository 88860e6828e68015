// Reading regular files under a size limit, with the reason when a file cannot be read.
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string systemWords(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

std::string describeBytes(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return cat(bytes >> 20, " MB");
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return cat(bytes >> 10, " KB");
    return cat(bytes, " bytes");
}

namespace {

ContentReader& installedReader() {
    static ContentReader reader;
    return reader;
}

// The open descriptor of a regular file within maxBytes, with its `info`, else -1 with `out`
// saying why.
int openRegular(const std::filesystem::path& file, size_t maxBytes, FileText& out,
                struct stat& info) {
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.isMissing = errno == ENOENT;
        out.problem = systemWords(errno);
        return -1;
    }
    if (fstat(fd, &info) != 0)
        out.problem = systemWords(errno);
    else if (S_ISDIR(info.st_mode))
        out.problem = "it is a folder";
    else if (!S_ISREG(info.st_mode))
        out.problem = "it is not a regular file (a pipe, a device or a socket)";
    else if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        out.problem = cat("it is larger than ", describeBytes(maxBytes));
    if (out.problem.empty()) return fd;
    close(fd);
    return -1;
}

} // namespace

FileText checkRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    FileText out;
    struct stat info {};
    const Descriptor in{openRegular(file, maxBytes, out, info)};
    return out;
}

FileText readContentFile(const std::filesystem::path& file, size_t maxBytes) {
    const ContentReader& reader = installedReader();
    return reader ? reader(file, maxBytes) : readRegularFile(file, maxBytes);
}

void setContentReader(ContentReader reader) {
    installedReader() = std::move(reader);
}

FileText readRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    FileText out;
    struct stat info {};
    const Descriptor in{openRegular(file, maxBytes, out, info)};
    if (in.fd < 0) return out;
    const std::string tooLarge = cat("it is larger than ", describeBytes(maxBytes));
    // Read to the end rather than to the size seen: the file may grow while it is read.
    std::string text(static_cast<size_t>(info.st_size), '\0');
    size_t used = 0;
    while (true) {
        if (used == text.size()) {
            if (text.size() > maxBytes) {
                out.problem = tooLarge;
                return out;
            }
            text.resize(std::min(maxBytes + 1, text.size() + 4096));
        }
        const ssize_t got = read(in.fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            out.problem = systemWords(errno);
            return out;
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    text.resize(used);
    out.text = std::move(text);
    return out;
}

} // namespace engine
