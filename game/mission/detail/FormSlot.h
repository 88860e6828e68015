// FormSlot: which entry of the players array a form name stands for.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mission_detail {

// The car group shares one slot: "car", "truck" and "leopard" all end in entry 1.
constexpr size_t kRobotSlot = 0;
constexpr size_t kCarSlot = 1;
constexpr size_t kBikeSlot = 2;
constexpr size_t kHelicopterSlot = 3;
constexpr size_t kPlaneSlot = 4;

inline bool isCarGroup(std::string_view name) {
    return name == "car" || name == "truck" || name == "leopard";
}

// Empty for a name that is none of the seven forms.
inline std::optional<size_t> formSlot(std::string_view name) {
    if (name == "robot") return kRobotSlot;
    if (isCarGroup(name)) return kCarSlot;
    if (name == "bike") return kBikeSlot;
    if (name == "helicopter") return kHelicopterSlot;
    if (name == "plane") return kPlaneSlot;
    return std::nullopt;
}

} // namespace mission_detail
