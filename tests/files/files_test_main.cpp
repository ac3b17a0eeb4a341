// The file tests write real thumbnails, so they open SDL's dummy video
// driver once for the whole run.
#include <gtest/gtest.h>

#include "tests/files/files_test_support.h"

class FilesSurfaces : public testing::Environment {
public:
    void SetUp() override { files_test_open_surfaces(); }
};

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new FilesSurfaces);
    return RUN_ALL_TESTS();
}
