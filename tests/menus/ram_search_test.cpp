// The RAM search on scripted RAM: each comparison, the RAM listed once per
// byte under each mapping of the Super Game Module, and searches that
// narrow the candidates down to the byte that holds the lives.
#include "frontend/ram_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"

namespace {

TEST(RamSearch, Comparisons) {
    const struct {
        const char *name;
        RamCompare compare;
        uint8_t then, now;
        bool passes;
    } rows[] = {
        {"changed, went down", RAM_COMPARE_CHANGED, 3, 2, true},
        {"changed, kept", RAM_COMPARE_CHANGED, 3, 3, false},
        {"unchanged, kept", RAM_COMPARE_UNCHANGED, 7, 7, true},
        {"unchanged, went up", RAM_COMPARE_UNCHANGED, 7, 8, false},
        {"increased", RAM_COMPARE_INCREASED, 0x7F, 0x80, true},
        {"increased, kept", RAM_COMPARE_INCREASED, 5, 5, false},
        {"increased, went down", RAM_COMPARE_INCREASED, 5, 4, false},
        {"increased, unsigned: 255 is more than 0", RAM_COMPARE_INCREASED, 0, 255, true},
        {"decreased", RAM_COMPARE_DECREASED, 3, 2, true},
        {"decreased, kept", RAM_COMPARE_DECREASED, 3, 3, false},
        {"decreased, wrapped round from 0 to 255", RAM_COMPARE_DECREASED, 0, 255, false},
        {"equal to 120 now", RAM_COMPARE_EQUAL, 0, 120, true},
        {"equal to 120, then only", RAM_COMPARE_EQUAL, 120, 0, false},
        {"3 -> 2", RAM_COMPARE_OLD_NEW, 3, 2, true},
        {"3 -> 2, was 4", RAM_COMPARE_OLD_NEW, 4, 2, false},
        {"3 -> 2, is 3", RAM_COMPARE_OLD_NEW, 3, 3, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const RamSearchAsk ask = {row.compare, row.compare == RAM_COMPARE_EQUAL ? uint8_t{120} : uint8_t{2}, 3};
        EXPECT_EQ(ram_search_passes(ask, row.then, row.now), row.passes);
    }
    EXPECT_FALSE(ram_search_passes(RamSearchAsk{RAM_COMPARE_COUNT, 0, 0}, 1, 2));
    EXPECT_STREQ(ram_search_compare_name(RAM_COMPARE_DECREASED), "decreased");
    EXPECT_STREQ(ram_search_compare_name(RAM_COMPARE_OLD_NEW), "old -> new");
    EXPECT_STREQ(ram_search_compare_name(-1), "");
}

// Each byte once: the console's 1 KB at 0x7000-0x73FF only (never its seven
// other mirrors), the module's RAM where it is mapped, never the BIOS, the
// unused area or the cartridge.
TEST(RamSearch, EveryRamByteOnce) {
    const struct {
        const char *name;
        uint8_t sgm_map;
        size_t count;
        uint16_t first, last;
    } rows[] = {
        {"the console's RAM", 0, 0x400, 0x7000, 0x73FF},
        {"module RAM at 0x2000", SGM_MAP_UPPER, 0x6000, 0x2000, 0x7FFF},
        {"module RAM at 0x0000 too", SGM_MAP_UPPER | SGM_MAP_LOWER, 0x8000, 0x0000, 0x7FFF},
        {"module RAM over the BIOS only", SGM_MAP_LOWER, 0x2000 + 0x400, 0x0000, 0x73FF},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint16_t> all;
        ram_search_all(row.sgm_map, &all);
        ASSERT_EQ(all.size(), row.count);
        EXPECT_EQ(all.front(), row.first);
        EXPECT_EQ(all.back(), row.last);
        for (size_t i = 1; i < all.size(); i++) {
            ASSERT_LT(all[i - 1], all[i]) << "ascending, no address twice";
        }
    }
    EXPECT_FALSE(ram_search_is_ram(0, 0x6020)) << "a mirror of 0x7020";
    EXPECT_FALSE(ram_search_is_ram(0, 0x1000)) << "the BIOS";
    EXPECT_TRUE(ram_search_is_ram(0, 0x7020));
}

// A game's RAM as two snapshots: the lives at 0x7020 count down 3, 2, 1,
// a timer at 0x7100 counts up, the score at 0x7200 stays, and the bytes
// of the BIOS and the unused area change too (no game can change them,
// but a search must never list them).
class RamSearchRounds : public ::testing::Test {
protected:
    std::vector<uint8_t> then = std::vector<uint8_t>(RAM_SEARCH_SPAN, 0);
    std::vector<uint8_t> now = std::vector<uint8_t>(RAM_SEARCH_SPAN, 0);
    std::vector<uint16_t> candidates;

    void SetUp() override { ram_search_all(0, &candidates); }

    void round(uint8_t lives_then, uint8_t lives_now, uint8_t timer_then, uint8_t timer_now) {
        then.assign(RAM_SEARCH_SPAN, 0);
        now.assign(RAM_SEARCH_SPAN, 0);
        then[0x7020] = lives_then;
        now[0x7020] = lives_now;
        then[0x7100] = timer_then;
        now[0x7100] = timer_now;
        then[0x7200] = now[0x7200] = 3;
        then[0x1000] = lives_then;
        now[0x1000] = lives_now;
        then[0x2000] = lives_then;
        now[0x2000] = lives_now;
    }

    void narrow(RamCompare compare, uint8_t value = 0, uint8_t old_value = 0) {
        ram_search_narrow(RamSearchAsk{compare, value, old_value}, then.data(), now.data(), 0, &candidates);
    }
};

TEST_F(RamSearchRounds, DecreasedTwiceFindsTheLives) {
    round(3, 2, 10, 20);
    narrow(RAM_COMPARE_DECREASED);
    EXPECT_EQ(candidates, std::vector<uint16_t>{0x7020});
    round(2, 2, 20, 30);
    narrow(RAM_COMPARE_UNCHANGED);
    EXPECT_EQ(candidates, std::vector<uint16_t>{0x7020});
}

TEST_F(RamSearchRounds, ChangedThenUnchangedThenEqual) {
    round(3, 2, 10, 20);
    narrow(RAM_COMPARE_CHANGED);
    EXPECT_EQ(candidates, (std::vector<uint16_t>{0x7020, 0x7100}));
    round(2, 2, 20, 20);
    narrow(RAM_COMPARE_UNCHANGED);
    EXPECT_EQ(candidates, (std::vector<uint16_t>{0x7020, 0x7100}));
    narrow(RAM_COMPARE_EQUAL, 20);
    EXPECT_EQ(candidates, std::vector<uint16_t>{0x7100});
}

TEST_F(RamSearchRounds, IncreasedAndOldToNew) {
    round(3, 2, 10, 20);
    std::vector<uint16_t> all = candidates;
    narrow(RAM_COMPARE_INCREASED);
    EXPECT_EQ(candidates, std::vector<uint16_t>{0x7100});
    candidates = all;
    narrow(RAM_COMPARE_OLD_NEW, 2, 3);
    EXPECT_EQ(candidates, std::vector<uint16_t>{0x7020}) << "not the BIOS or the unused byte that went 3 -> 2";
    narrow(RAM_COMPARE_OLD_NEW, 2, 3);
    EXPECT_EQ(candidates, std::vector<uint16_t>{0x7020}) << "a search keeps what passes";
    narrow(RAM_COMPARE_INCREASED);
    EXPECT_TRUE(candidates.empty());
}

// The game maps the module's RAM between two searches: the console's RAM
// is out of reach now, and what is left of it goes.
TEST_F(RamSearchRounds, AMappingChangedDropsWhatLeftRam) {
    round(3, 2, 10, 20);
    ram_search_narrow(RamSearchAsk{RAM_COMPARE_CHANGED, 0, 0}, then.data(), now.data(), SGM_MAP_UPPER, &candidates);
    EXPECT_EQ(candidates, (std::vector<uint16_t>{0x7020, 0x7100})) << "module RAM at 0x7000 too";
    ram_search_narrow(RamSearchAsk{RAM_COMPARE_CHANGED, 0, 0}, then.data(), now.data(), SGM_MAP_LOWER, &candidates);
    EXPECT_EQ(candidates, (std::vector<uint16_t>{0x7020, 0x7100})) << "the console's RAM again";
    std::vector<uint16_t> module = {0x2000, 0x7020};
    ram_search_narrow(RamSearchAsk{RAM_COMPARE_CHANGED, 0, 0}, then.data(), now.data(), 0, &module);
    EXPECT_EQ(module, std::vector<uint16_t>{0x7020}) << "0x2000 left RAM with the module";
}

}  // namespace
