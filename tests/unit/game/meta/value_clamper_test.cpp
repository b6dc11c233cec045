// Short reward numbers: the cut to a few characters, the trimming order and the magnitude suffixes.
#include <gtest/gtest.h>

#include "game/Qorv/Extensions/ValueClamper.h"

namespace {

struct ClampCase {
    float value;
    int numberCount;
    const char* expected;
};

class ClamValueTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClamValueTest, ShortensAsAuthored) {
    const ClampCase& c = GetParam();
    EXPECT_EQ(Qorv::ValueClamper::ClamValue(c.value, c.numberCount), c.expected)
        << "value " << c.value << ", numberCount " << c.numberCount;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClamValueTest,
    ::testing::Values(
        // Below a thousand: four characters of the default text, whatever numberCount says.
        ClampCase{999.5f, 3, "999"}, ClampCase{12.3456f, 3, "12.3"}, ClampCase{250.0f, 3, "250"},
        ClampCase{0.0f, 3, "0"}, ClampCase{7.0f, 1, "7"}, ClampCase{0.5f, 3, "0.5"},
        // Zeros go first, then the point: "100." must not lose the zeros of the whole part.
        ClampCase{100.05f, 3, "100"},
        // A thousand and more: scaled by the group, cut to numberCount, suffixed.
        ClampCase{1000.0f, 3, "1K"}, ClampCase{1500.0f, 3, "1.5K"}, ClampCase{999999.0f, 3, "999K"},
        ClampCase{1000001.0f, 3, "1M"}, ClampCase{10500.0f, 3, "10K"}, ClampCase{1234567.0f, 3, "1.2M"},
        ClampCase{12345678.0f, 3, "12M"}, ClampCase{1e9f, 3, "1T"},
        // Halves go to the even neighbour before scaling.
        ClampCase{1500.5f, 5, "1.5K"}, ClampCase{1501.5f, 5, "1.502K"}, ClampCase{1234.0f, 5, "1.234K"}));

TEST(ValueClamper, SuffixTableRecursAsAuthored) {
    const auto& exes = Qorv::ValueClamper::exes;
    ASSERT_EQ(exes.size(), 28u);
    EXPECT_STREQ(exes[0], "");
    EXPECT_STREQ(exes[3], "T");
    EXPECT_STREQ(exes[11], "K");
    EXPECT_STREQ(exes[13], "M");
    EXPECT_STREQ(exes[20], "T");
    EXPECT_STREQ(exes[27], "IDK");
}

}  // namespace
