// Roboflycontroler: the fly driver of the robot, stepping it while its flags are set.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
} // namespace engine

// The flags are static: the mission controller sets them at take-off and clears
// them at the end of the climb and at landing, without holding the component.
class Roboflycontroler : public engine::Component {
  public:
    static bool car_trans_check;    // forward, by its step in the form table
    static bool car_trans_up_check; // up, by its step in the form table

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<Roboflycontroler>& b);

  private:
    double pendingSeconds = 0; // scaled time not flown yet, under one step
};
