/*
 * Checks the text form of a recorded battle in both directions. One sample goes through Parse into
 * a Record, whose fields are compared, and back through Format, which must return the same
 * characters. A table of broken texts then goes through Parse alone, which has to return false
 * with an error that points at the trouble.
 */
#include "game/flow/BattleRecord.h"

#include <gtest/gtest.h>

namespace {

// Fractions carry four decimals here because the round trip compares the text exactly.
const char* const kRecord =
    "quillstone-record 1\n"
    "content 00ff\n"
    "seed 7\n"
    "difficulty 3\n"
    "scene 0 World1-1-1\n"
    "0 1 0 0.2000 slot 0 3 0\n"
    "0 1 0 0.2000 dir 0 Up\n"
    "0 1 0 0.2000 act\n"
    "0 3 1 0.2000 take 1005\n"
    "0 3 1 0.2000 close\n"
    "scene 1 World1-2-2\n"
    "1 1 0 1.5000 unslot 1 0\n";

TEST(BattleRecord, ReadsWhatItWritesLineForLine) {
    BattleRecord::Record r;
    std::string error;
    ASSERT_TRUE(BattleRecord::Parse(kRecord, r, error)) << error;
    EXPECT_EQ(r.seed, 7u);
    EXPECT_EQ(r.difficulty, 3);
    ASSERT_EQ(r.scenes.size(), 2u);
    ASSERT_EQ(r.decisions.size(), 6u);
    EXPECT_EQ(r.decisions[3].at, (BattleRecord::Point{0, 3, 1}));
    EXPECT_EQ(r.decisions[3].args, std::vector<std::string>{"1005"});
    EXPECT_EQ(r.decisions[5].line, 12);
    EXPECT_EQ(BattleRecord::Format(r), kRecord);
}

TEST(BattleRecord, RefusesADamagedRecordNamingTheLine) {
    const std::string head = "quillstone-record 1\ncontent 0\nseed 1\nscene 0 S\n";
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "the record is empty"},
        {"hello\n", "line 1: not a battle record"},
        {"quillstone-record 2\n", "line 1: record version 2"},
        {"quillstone-record 1\ncontent 0\n", "the record names no scene"},
        {"quillstone-record 1\n#content 0\nscene 0 S\n", "the record names no content version"},
        {head + "0 1 0 0.2 jump\n", "line 5: unknown decision \"jump\""},
        {head + "0 1 0 0.2 slot 0\n", "line 5: slot takes 3 values, not 1"},
        {head + "0 1 0 0.2 slot 2 0 0\n", "line 5: slot takes a slot (0 or 1)"},
        {head + "0 1 0 0.2 dir 0 Sideways\n", "line 5: dir takes a slot"},
        {head + "0 1 0 nan act\n", "line 5: a decision is"},
        {head + "1 1 0 0.2 act\n", "line 5: scene 1 has not been loaded"},
        {head + "0 2 0 0.2 act\n0 1 0 0.2 act\n", "line 6: decisions go forward"},
        {head + "scene 3 T\n", "line 5: scene takes the load number (1 next)"},
        {"quillstone-record 1\nseed -1\n", "line 2: seed takes"},
    };
    for (const Case& c : cases) {
        BattleRecord::Record r;
        std::string error;
        EXPECT_FALSE(BattleRecord::Parse(c.text, r, error)) << c.text;
        // Only the start of the message has to match, so a case may leave out the rest of a long
        // one.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
}

}  // namespace
