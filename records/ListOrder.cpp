#include "records/ListOrder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "records/RecordNames.h"

namespace records {
namespace {

using Order = std::vector<std::size_t>;

std::string_view Prefix(std::string_view name) { return name.substr(0, name.find('.')); }

// The digits right after the first '.', saturating far beyond any record number.
int64_t Number(std::string_view name) {
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return 0;
    int64_t value = 0;
    for (std::size_t i = dot + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        value = std::min<int64_t>(value * 10 + (name[i] - '0'), INT64_MAX / 10);
    }
    return value;
}

bool AllDigits(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// -1, 0 or 1 comparing the prefixes over the shorter length, bytes as signed values.
int ComparePrefixes(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        auto x = static_cast<signed char>(a[k]), y = static_cast<signed char>(b[k]);
        if (x != y) return y < x ? 1 : -1;
    }
    return 0;
}

// Numeric comparison of two digit strings of any length.
int CompareDigits(std::string_view a, std::string_view b) {
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The exchange sort as written: for each i and later j, swap when j is "smaller".
// cmp(x, y) > 0 means y is smaller than x.
template <class Cmp>
void ExchangeSort(Order& order, std::size_t count, Cmp cmp) {
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (cmp(order[i], order[j]) > 0) std::swap(order[i], order[j]);
        }
    }
}

// Puts the first sorted.size() entries of order in the order of the exchange
// sort; sorted holds those entries stably sorted by cmp, ties broken by name.
// When only identical names compare equal, the exchange sort ends in the one
// sorted sequence of names, so sorted is the answer; otherwise the exchange
// sort itself runs.
template <class Cmp>
void ExchangeSortFast(const std::vector<std::string>& names, Order& order, Cmp cmp, const Order& sorted) {
    bool tiesLookAlike = true;
    for (std::size_t k = 1; k < sorted.size() && tiesLookAlike; ++k) {
        if (cmp(sorted[k - 1], sorted[k]) == 0) tiesLookAlike = names[sorted[k - 1]] == names[sorted[k]];
    }
    if (tiesLookAlike) {
        std::copy(sorted.begin(), sorted.end(), order.begin());
    } else {
        ExchangeSort(order, sorted.size(), cmp);
    }
}

bool SignedLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<signed char>(x) < static_cast<signed char>(y);
    });
}

void SortByPrefix(const std::vector<std::string>& names, Order& order) {
    auto cmp = [&](std::size_t x, std::size_t y) { return ComparePrefixes(Prefix(names[x]), Prefix(names[y])); };
    // Two prefixes compare equal when one starts the other. Sorted, a prefix that
    // starts a different one always has such a neighbour, so neighbours decide.
    Order sorted = order;
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t x, std::size_t y) {
        std::string_view px = Prefix(names[x]), py = Prefix(names[y]);
        return px != py ? SignedLess(px, py) : SignedLess(names[x], names[y]);
    });
    ExchangeSortFast(names, order, cmp, sorted);
}

void SortPrefixGroups(const std::vector<std::string>& names, Order& order) {
    std::size_t start = 0;
    while (start < order.size()) {
        std::string_view prefix = Prefix(names[order[start]]);
        std::size_t end = start + 1;
        while (end < order.size() && Prefix(names[order[end]]) == prefix) ++end;
        if (end - start > 1) {  // a run of one is in order; sorting it would still take a buffer
            // Each number is read once, not at every comparison.
            std::vector<std::pair<int64_t, std::size_t>> keyed;
            keyed.reserve(end - start);
            for (std::size_t k = start; k < end; ++k) keyed.emplace_back(Number(names[order[k]]), order[k]);
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            for (std::size_t k = start; k < end; ++k) order[k] = keyed[k - start].second;
        }
        start = end;
    }
}

void SortLeadingNumbers(const std::vector<std::string>& names, Order& order) {
    std::size_t count = 0;
    while (count < order.size() && AllDigits(names[order[count]])) ++count;
    auto cmp = [&](std::size_t x, std::size_t y) { return CompareDigits(names[x], names[y]); };
    // Equal values such as "07" and "7" can differ in text.
    Order sorted(order.begin(), order.begin() + count);
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t x, std::size_t y) {
        int c = cmp(x, y);
        return c != 0 ? c < 0 : names[x] < names[y];
    });
    ExchangeSortFast(names, order, cmp, sorted);
}

}  // namespace

std::vector<std::string> NamesOf(const RecordList& list) {
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const T_FILE_NODE& record : list) names.emplace_back(RecordName(record));
    return names;
}

std::vector<std::size_t> ListControlOrder(const std::vector<std::string>& names, bool sampleList) {
    Order order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (names.empty()) return order;
    const std::string& first = names.front();
    if (sampleList && first.find('.') == std::string::npos && !AllDigits(first)) {
        SortByPrefix(names, order);
    } else {
        SortPrefixGroups(names, order);
        SortLeadingNumbers(names, order);
    }
    return order;
}

}  // namespace records
