// The display tests draw on the real SDL screen surface, opened once with
// the dummy video driver so no window appears.
#include <gtest/gtest.h>

#include "tests/display/display_test_support.h"

class DisplayScreen : public testing::Environment {
public:
    void SetUp() override { display_test_open_screen(); }
};

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new DisplayScreen);
    return RUN_ALL_TESTS();
}
