// A list control filled from a record list shows the names in display order,
// decoded from code page 936, each item pointing back at its record.
#include <gtest/gtest.h>

#include <QListWidget>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/RecordListControl.h"
#include "platform/CodePage.h"

namespace {

// Builds records that hold only a name. strncpy is limited to size - 1, so the zeroed last byte
// stays a terminator and an overlong name is cut instead of overrunning.
records::RecordList ListOf(const std::vector<std::string>& names)
{
    records::RecordList list;
    for (const std::string& name : names) {
        T_FILE_NODE node{};
        std::strncpy(node.name, name.c_str(), sizeof node.name - 1);
        list.push_back(node);
    }
    return list;
}

std::vector<std::string> Shown(const QListWidget& control)
{
    std::vector<std::string> out;
    for (int row = 0; row < control.count(); ++row) out.push_back(control.item(row)->text().toStdString());
    return out;
}

struct FillCase {
    const char* what;
    std::vector<std::string> names;
    bool sampleList;
    std::vector<std::string> shown;
};

class RecordListFill : public ::testing::TestWithParam<FillCase> {};

// The leftover item checks that filling clears the control first. The index role maps each shown
// row back to its position in the input, since display order differs from list order.
TEST_P(RecordListFill, ShowsNamesInDisplayOrderAndSelectsTheFirst)
{
    const FillCase& c = GetParam();
    QListWidget control;
    control.addItem("left over from before");
    FillRecordList(&control, ListOf(c.names), c.sampleList);
    EXPECT_EQ(Shown(control), c.shown);
    EXPECT_EQ(control.currentRow(), c.shown.empty() ? -1 : 0);
    for (int row = 0; row < control.count(); ++row) {
        const auto index = control.item(row)->data(kRecordIndexRole).toULongLong();
        ASSERT_LT(index, c.names.size());
        EXPECT_EQ(platform::GbkToUtf8(c.names[index]), c.shown[row]);
    }
}

// The cases give the orders: prefix then numeric part for standards ("S.1" before "S.3", "2"
// before "10"), and plain byte order for word sample names, where "Gamma" comes before "alpha".
INSTANTIATE_TEST_SUITE_P(
    Lists, RecordListFill,
    ::testing::Values(
        FillCase{"prefix groups", {"S.3", "S.1", "T.2", "T.1"}, false, {"S.1", "S.3", "T.1", "T.2"}},
        FillCase{"plain numbers", {"10", "2", "1", "A.1"}, false, {"1", "2", "10", "A.1"}},
        FillCase{"word samples", {"beta", "alpha", "Gamma"}, true, {"Gamma", "alpha", "beta"}},
        FillCase{"numbered samples", {"P.2", "P.1"}, true, {"P.1", "P.2"}},
        FillCase{"code page 936", {"\xB1\xEA.2", "\xB1\xEA.1"}, false, {"标.1", "标.2"}},
        FillCase{"empty", {}, false, {}}),
    [](const auto& info) {
        // Turns the case label into a valid test name by replacing every non-alphanumeric
        // character, so "code page 936" becomes "code_page_936".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
