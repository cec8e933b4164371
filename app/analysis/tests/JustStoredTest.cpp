/*
 * Table-driven checks of analysis::JustStoredEntry. An entry equal to the stored name wins even
 * when earlier entries match it without case; otherwise the first entry that starts with it,
 * ignoring case, is taken. No match, or an empty list, gives nullopt. Code page 936 bytes compare
 * as they are.
 */
#include "app/analysis/JustStored.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct JustStoredCase {
    std::vector<std::string> names;
    std::string stored;
    std::optional<std::size_t> expected;
};

class JustStored : public testing::TestWithParam<JustStoredCase> {};

TEST_P(JustStored, ExactNameFirstThenPrefixWithoutCase) {
    const auto& c = GetParam();
    EXPECT_EQ(analysis::JustStoredEntry(c.names, c.stored), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JustStored,
    testing::Values(JustStoredCase{{"S10", "s1", "S1"}, "S1", 2},        // listed before it: S10 and s1
                    JustStoredCase{{"S10", "S1.b"}, "s1", 0},            // no equal name: first prefix
                    JustStoredCase{{"A", "B"}, "C", std::nullopt},
                    JustStoredCase{{}, "S1", std::nullopt},
                    JustStoredCase{{"\xB1\xEA" "1", "\xB1\xEA"}, "\xB1\xEA", 1}));  // code page 936 bytes
