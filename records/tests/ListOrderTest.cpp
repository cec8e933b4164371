/*
 * Checks ListControlOrder, which returns the positions of names in the order the list control
 * shows them. The named cases each isolate one rule. The random cases compare it with Reference, a
 * plain transcription of the rules with their exchange sorts, over 300 rounds per alphabet.
 * Ordered maps the returned positions back to names, so both checks compare strings and a failure
 * prints readable names.
 */
#include "records/ListOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using records::ListControlOrder;

namespace {

// Looks up each returned position in names, so every position must be below names.size().
std::vector<std::string> Ordered(const std::vector<std::string>& names, bool sample) {
    std::vector<std::string> out;
    for (std::size_t i : ListControlOrder(names, sample)) out.push_back(names[i]);
    return out;
}

struct OrderCase {
    const char* what;
    std::vector<std::string> names;
    bool sample;
    std::vector<std::string> expected;
};

class ListOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ListOrder, FollowsTheListControlRules) {
    EXPECT_EQ(Ordered(GetParam().names, GetParam().sample), GetParam().expected);
}

// In LeadingDigitsByValue only the leading run of all-digit names is sorted by value, so "5",
// which follows "A.1", stays last. BytesAreSigned puts "\xBA\xDA" first because its first byte is
// negative as a signed char.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListOrder,
    testing::Values(
        OrderCase{"Empty", {}, false, {}},
        OrderCase{"PrefixGroupsByNumber", {"S.3", "S.1", "S.10", "T.2", "T.1"}, false,
                  {"S.1", "S.3", "S.10", "T.1", "T.2"}},
        OrderCase{"OnlyConsecutiveRunsFormAGroup", {"A.2", "B.1", "A.1"}, false, {"A.2", "B.1", "A.1"}},
        OrderCase{"NoDigitsAfterTheDotIsZero", {"A.x", "A.2", "A.1"}, false, {"A.x", "A.1", "A.2"}},
        OrderCase{"TranslatedSampleNames", {"Std.2-Sample.7", "Std.1-Sample.9", "Std.2-Sample.3"}, true,
                  {"Std.1-Sample.9", "Std.2-Sample.7", "Std.2-Sample.3"}},
        OrderCase{"LeadingDigitsByValue", {"10", "9", "100", "A.1", "5"}, false, {"9", "10", "100", "A.1", "5"}},
        OrderCase{"DigitsOfAnyLength", {"99999999999999999999", "100"}, false, {"100", "99999999999999999999"}},
        OrderCase{"SampleNamesByPrefix", {"beta", "alpha", "gamma", "Beta"}, true, {"Beta", "alpha", "beta", "gamma"}},
        OrderCase{"StandardsNeverByPrefix", {"beta", "alpha"}, false, {"beta", "alpha"}},
        OrderCase{"SampleListStartingWithDigits", {"2", "beta", "1"}, true, {"2", "beta", "1"}},
        OrderCase{"SampleListStartingWithADot", {"b.2", "a", "b.1"}, true, {"b.2", "a", "b.1"}},
        OrderCase{"EqualOverTheShorterLengthStays", {"abc", "ab", "a"}, true, {"abc", "ab", "a"}},
        OrderCase{"PrefixCutAtTheDot", {"zz", "b.9", "a.1x"}, true, {"a.1x", "b.9", "zz"}},
        OrderCase{"BytesAreSigned", {"b", "\xBA\xDA", "a"}, true, {"\xBA\xDA", "a", "b"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The rules written out plainly, exchange sorts and all, to hold the fast paths against.
std::string_view PrefixOf(std::string_view s) { return s.substr(0, s.find('.')); }

// Reads the digits after the first dot with atoll, which stops at the first non-digit and gives 0
// when there are none. For example, "A.x" gives 0, "a.1x" gives 1, and a name without a dot gives
// 0.
long long NumberOf(std::string_view s) {
    auto dot = s.find('.');
    return dot == std::string_view::npos ? 0 : std::atoll(std::string(s.substr(dot + 1)).c_str());
}

bool Digits(std::string_view s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

// A sample list whose first name has no dot and is not all digits is exchange-sorted by prefix.
// Every other list has each consecutive run of equal prefixes stable-sorted by number, and then
// its leading all-digit names exchange-sorted by value.
std::vector<std::size_t> Reference(const std::vector<std::string>& names, bool sample) {
    std::vector<std::size_t> o(names.size());
    std::iota(o.begin(), o.end(), 0);
    if (names.empty()) return o;
    if (sample && names[0].find('.') == std::string::npos && !Digits(names[0])) {
        for (std::size_t i = 0; i < o.size(); ++i)
            for (std::size_t j = i + 1; j < o.size(); ++j) {
                auto a = PrefixOf(names[o[i]]), b = PrefixOf(names[o[j]]);
                // Prefixes are compared only over the shorter length. "ab" against "abc" finds no
                // differing byte, so the pair never swaps, and "abc", "ab", "a" stays as it is.
                for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
                    if (a[k] != b[k]) {
                        if (static_cast<signed char>(b[k]) < static_cast<signed char>(a[k])) std::swap(o[i], o[j]);
                        break;
                    }
                }
            }
        return o;
    }
    // Only adjacent names of one prefix form a run. "A.2", "B.1", "A.1" is three runs of one name
    // each, and so is left unchanged.
    for (std::size_t s = 0; s < o.size();) {
        std::size_t e = s + 1;
        while (e < o.size() && PrefixOf(names[o[e]]) == PrefixOf(names[o[s]])) ++e;
        std::stable_sort(o.begin() + s, o.begin() + e,
                         [&](auto x, auto y) { return NumberOf(names[x]) < NumberOf(names[y]); });
        s = e;
    }
    std::size_t n = 0;
    while (n < o.size() && Digits(names[o[n]])) ++n;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (std::atoll(names[o[j]].c_str()) < std::atoll(names[o[i]].c_str())) std::swap(o[i], o[j]);
    return o;
}

// Length is uniform in 1..maxLength and each byte is drawn uniformly from alphabet, so no name is
// empty.
std::string RandomName(std::mt19937& rng, const std::string& alphabet, int maxLength) {
    std::string s(std::uniform_int_distribution<int>(1, maxLength)(rng), ' ');
    for (char& c : s) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    return s;
}

struct RandomCase {
    const char* what;
    std::string alphabet;
    int maxLength;
    bool sample;
};

class ListOrderAgainstTheRules : public testing::TestWithParam<RandomCase> {};

// The fixed seed makes every run draw the same names, and the failing round number is reported so
// it can be found again.
TEST_P(ListOrderAgainstTheRules, ShowsTheSameNamesAsTheExchangeSorts) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> names(std::uniform_int_distribution<int>(1, 30)(rng));
        for (auto& n : names) n = RandomName(rng, GetParam().alphabet, GetParam().maxLength);
        std::vector<std::string> expected;
        for (std::size_t i : Reference(names, GetParam().sample)) expected.push_back(names[i]);
        ASSERT_EQ(Ordered(names, GetParam().sample), expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alphabets, ListOrderAgainstTheRules,
    testing::Values(RandomCase{"ShortPrefixes", "ab", 3, true},  // many prefixes equal over the shorter length
                    RandomCase{"LongDistinct", "abcdefghijklmnopqrstuvwxyz", 8, true},
                    RandomCase{"GbkBytes", "a\xBA\xDA\x81", 3, true},
                    RandomCase{"Digits", "0123456789", 4, false},      // duplicate values such as 07 and 7
                    RandomCase{"DottedNumbers", "ab.1203", 5, false},
                    RandomCase{"Mixed", "0129.x", 4, false},
                    RandomCase{"FewDistinctDigits", "01", 2, false},  // many identical names
                    RandomCase{"FewDistinctWords", "ab", 1, true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
