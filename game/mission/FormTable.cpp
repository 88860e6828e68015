// FormTable: the five rows of the forms' facts.
#include "game/mission/detail/FormTable.h"

#include <array>
#include <cassert>

#include "game/mission/BikeflyContrloler.h"
#include "game/mission/Carflycontroler.h"
#include "game/mission/Helicoptercontroler.h"
#include "game/mission/PlaneControler.h"
#include "game/mission/Roboflycontroler.h"

namespace mission_detail {

namespace {

// The two changes give the car group and the helicopter slightly different camera heights
// (7.58 against 7.56, 44 and 10 against 45.34 and 10.34); each keeps its own.
const std::array<FormFacts, kFormCount> kForms = {{
    {.appearOffset = {0, 2, 0},
     .isHeldAloft = false,
     .camera = {44, 10},
     .cameraAfterRobot = {44, 10},
     .takeOffCamera = std::nullopt,
     .isCameraOnRobotTarget = true,
     .panel = std::nullopt,
     .isControllerOffInFlight = false,
     .stickSpeed = 10,
     .forwardFlag = &Roboflycontroler::car_trans_check,
     .upFlag = &Roboflycontroler::car_trans_up_check,
     .forwardStep = 0.001f,
     .upStep = 0.2f},
    {.appearOffset = {0, 0, 0},
     .isHeldAloft = false,
     .camera = {15.8f, 7.56f},
     .cameraAfterRobot = {15.8f, 7.58f},
     .takeOffCamera = CameraView{27, 6},
     .isCameraOnRobotTarget = false,
     .panel = 0,
     .isControllerOffInFlight = true,
     .stickSpeed = 0,
     .forwardFlag = &Carflycontroler::car_trans_check,
     .upFlag = &Carflycontroler::car_trans_up_check,
     .forwardStep = 0.8f,
     .upStep = 0.2f},
    {.appearOffset = {0, 0, 0},
     .isHeldAloft = false,
     .camera = {9, 4},
     .cameraAfterRobot = {9, 4},
     .takeOffCamera = CameraView{27, 8},
     .isCameraOnRobotTarget = false,
     .panel = 1,
     .isControllerOffInFlight = true,
     .stickSpeed = 0,
     .forwardFlag = &BikeflyContrloler::bike_trans_check,
     .upFlag = &BikeflyContrloler::bike_trans_up_check,
     .forwardStep = 0.7f,
     .upStep = 0.3f},
    {.appearOffset = {0, 24, 0},
     .isHeldAloft = true,
     .camera = {45.34f, 10.34f},
     .cameraAfterRobot = {44, 10},
     .takeOffCamera = std::nullopt,
     .isCameraOnRobotTarget = false,
     .panel = std::nullopt,
     .isControllerOffInFlight = false,
     .stickSpeed = 30,
     .forwardFlag = &Helicoptercontroler::heli_trans_check,
     .upFlag = &Helicoptercontroler::heli_trans_up_check,
     .forwardStep = 0.7f,
     .upStep = 0.2f},
    {.appearOffset = {0, 34, 0},
     .isHeldAloft = true,
     .camera = {15, 5},
     .cameraAfterRobot = {15, 5},
     .takeOffCamera = std::nullopt,
     .isCameraOnRobotTarget = false,
     .panel = std::nullopt,
     .isControllerOffInFlight = false,
     .stickSpeed = 50,
     .forwardFlag = &PlaneControler::plane_trans_check,
     .upFlag = &PlaneControler::plane_trans_up_check,
     .forwardStep = 1.0f,
     .upStep = 0.2f},
}};

} // namespace

// The slot is nothing but the row's position in kForms, so the rows' order is part of the
// contract: 0 holds the Roboflycontroler flags, 1 Carflycontroler, 2 BikeflyContrloler, 3
// Helicoptercontroler and 4 PlaneControler. formFacts(3), for example, gives an appearOffset of 24
// up, isHeldAloft true and a stickSpeed of 30. Moving a row means changing every caller's slot
// numbers with it.
const FormFacts& formFacts(size_t slot) {
    // The check disappears when NDEBUG is defined, so keeping slot below kFormCount is the
    // caller's duty. As slot is unsigned, a negative index arrives as a huge value and fails here
    // too.
    assert(slot < kFormCount);
    // Refers into the constant table, so callers need no copy. takeOffCamera and panel are empty
    // in rows 0, 3 and 4 and must be tested before use; the panel of 0 in row 1 is a real value,
    // not an empty one.
    return kForms[slot];
}

} // namespace mission_detail
