// The robocity executable.
#include "app/App.h"
#include "app/GameComponents.h"

int main(int argc, char** argv) {
    registerGameComponents();
    return runApp(argc, argv);
}
