/*
 * Checks how port names map to COM numbers and how the device prefix is found and stripped. A
 * parameterised table pairs each name with its expected number, or with none when the name is not
 * a whole COM form.
 */
#include "platform/PortName.h"

#include <gtest/gtest.h>

#include <optional>

// One table row: the name to parse and the number it must give, or nullopt when it must give none.
struct ComNameCase {
    const char* name;
    std::optional<int> number;
};

class ComNames : public testing::TestWithParam<ComNameCase> {};

TEST_P(ComNames, NumberOnlyForTheWholeComForm)
{
    // The name is streamed into the failure message, so a failing row shows which input broke.
    EXPECT_EQ(platform::ComNumberOfName(GetParam().name), GetParam().number) << GetParam().name;
}

// The prefix is accepted in any letter case and leading zeros are accepted. A sign, a blank, a
// trailing character, a device prefix, missing digits or a path gives no number.
INSTANTIATE_TEST_SUITE_P(
    Names, ComNames,
    testing::Values(ComNameCase{"COM7", 7}, ComNameCase{"com21", 21}, ComNameCase{"Com254", 254},
                    ComNameCase{"COM0", 0}, ComNameCase{"COM255", 255}, ComNameCase{"COM007", 7},
                    ComNameCase{"COM99999999999", 0},  // does not fit: no port, yet never a file name
                    ComNameCase{"COM", std::nullopt}, ComNameCase{"COMX", std::nullopt},
                    ComNameCase{"COM7x", std::nullopt}, ComNameCase{"COM-7", std::nullopt},
                    ComNameCase{"COM 7", std::nullopt}, ComNameCase{"\\\\.\\COM7", std::nullopt},
                    ComNameCase{"/dev/ttyUSB0", std::nullopt}, ComNameCase{"", std::nullopt}));

TEST(PortName, DevicePrefixInAnyCase)
{
    EXPECT_TRUE(platform::HasDevicePrefix("\\\\.\\COM12"));
    // Without the backslash after the dot there is no prefix.
    EXPECT_FALSE(platform::HasDevicePrefix("\\\\.COM12"));
    EXPECT_EQ(platform::WithoutDevicePrefix("\\\\.\\com12"), "com12");
    EXPECT_EQ(platform::WithoutDevicePrefix("COM3"), "COM3");
    // A bare prefix strips to an empty string.
    EXPECT_EQ(platform::WithoutDevicePrefix("\\\\.\\"), "");
}
