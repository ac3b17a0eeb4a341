// The display tests draw on the real SDL screen surface with the dummy
// drivers, so no window appears and no sound device is needed; CTest sets
// them too, this is for runs by hand.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
