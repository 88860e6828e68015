// Names of value kinds, for messages.
#include "engine/core/Value.h"

namespace engine {

// The table is indexed by the variant's position, so its order must follow the alternatives of
// Value exactly: an int is alternative 2 and reads "int". Adding or moving an alternative means
// changing this list at the same place.
const char* valueKindName(const Value& value) {
    static const char* const names[] = {"nothing",
                                        "bool",
                                        "int",
                                        "float",
                                        "string",
                                        "vector2",
                                        "vector3",
                                        "rotation",
                                        "color",
                                        "object reference",
                                        "component reference",
                                        "template",
                                        "asset"};
    return names[value.index()];
}

} // namespace engine
