// Fuzz target: the scenario parser, and every literal reader on every token it yields.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/ScenarioParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const app::ParsedScenario parsed = app::parseScenario(fuzz::asText(data, size));
    for (const app::ScenarioLine& line : parsed.lines) {
        for (const app::Token& token : line.tokens) {
            app::parseNumber(token.text);
            app::parseInt(token.text);
            app::parseBool(token.text);
            app::parseBuildIndex(token.text);
            app::parseTolerance(token.text);
        }
        app::joinTokens(line.tokens);
    }
    return 0;
}
