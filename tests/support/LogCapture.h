// A test's view of the debug log: the info and error lines written while it lives.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
  public:
    LogCapture()
        : sinkId(engine::addLogSink([this](engine::LogLevel level, std::string_view line) {
              (level == engine::LogLevel::Error ? errors : lines).emplace_back(line);
          })) {}
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { engine::removeLogSink(sinkId); }

    // Whether exactly this error line was written.
    bool has(std::string_view line) const {
        return std::find(errors.begin(), errors.end(), line) != errors.end();
    }

    // The first error line that holds every piece, or "" when none does.
    std::string errorWith(std::initializer_list<std::string_view> pieces) const {
        for (const std::string& line : errors) {
            if (std::all_of(pieces.begin(), pieces.end(), [&](std::string_view p) {
                    return line.find(p) != std::string::npos;
                })) {
                return line;
            }
        }
        return {};
    }

    std::vector<std::string> lines;  // info lines
    std::vector<std::string> errors; // error lines

  private:
    int sinkId;
};

} // namespace testsupport
