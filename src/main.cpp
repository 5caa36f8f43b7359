// Puts the layers together and runs the game.
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    brindle::Log::Info("Brindle starting");
    return 0;
}
