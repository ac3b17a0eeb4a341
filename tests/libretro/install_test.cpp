// cmake --install puts the core and its .info into lib/libretro/ under the
// prefix, and the installed core runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "retro_host.h"

TEST(LibretroInstall, TheCoreAndItsInfoGoToLibLibretro) {
    char pattern[] = "/tmp/colecowiz_install_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string prefix = pattern;
    const std::string command =
        "'" CV_CMAKE "' --install '" CV_BUILD_DIR "' --prefix '" + prefix + "' > '" + prefix + "/install.log' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    struct stat info;
    EXPECT_EQ(stat((prefix + "/lib/libretro/colecowiz_libretro.info").c_str(), &info), 0);
    // ASSERT here, not EXPECT, because the steps below open this library.
    ASSERT_EQ(stat((prefix + "/lib/libretro/colecowiz_libretro.so").c_str(), &info), 0);
    {
        RetroHost host;
        ASSERT_EQ(retro_host_open(&host, prefix + "/lib/libretro/colecowiz_libretro.so"), "");
        retro_system_info system;
        host.get_system_info(&system);
        EXPECT_STREQ(system.library_name, "ColecoWiz");
        EXPECT_STREQ(system.valid_extensions, "col|rom|bin");
        EXPECT_EQ(host.api_version(), unsigned(RETRO_API_VERSION));
        EXPECT_TRUE(retro_host_load(&host, retro_read_file(std::string(CV_ROM_DIR) + "/default.rom")));
    }
    std::system(("rm -rf '" + prefix + "'").c_str());
}
