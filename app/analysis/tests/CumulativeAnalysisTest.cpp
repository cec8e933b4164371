// The cumulative analysis through its windows, offscreen, over real record
// files: the values shown against the colour engine, paging, ticks, the
// summary, the distribution and tendency windows and the report buttons.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "app/analysis/ChromaticityFigures.h"
#include "app/analysis/ColorDiffCumulativeAnalysisDlg.h"
#include "app/analysis/ColorDiffDistributionDlg.h"
#include "app/analysis/ColorDiffTableDlg.h"
#include "app/analysis/ColorDiffTendencyDlg.h"
#include "app/analysis/ColorSimulationDlg.h"
#include "app/analysis/CumulativeSelection.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/CumulativeSummaryView.h"
#include "app/analysis/CumulativeTexts.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"
#include "app/tests/RecordTestFiles.h"
#include "colour/CodeTables.h"
#include "colour/ColourDifference.h"
#include "colour/Conversions.h"
#include "colour/Simulation.h"

namespace {

// Turns the radians from atan2 into degrees for the hue angle that Reading stores.
constexpr double kPi = 3.141592653589793;

// Builds a test record and fills chroma and hue from a and b, so L, a, b, C and h always agree.
// For example, a=2 and b=3 give C≈3.606 and h≈56.31°. A negative angle, such as −56.31 from a=2
// and b=−3, is lifted by 360 to 303.69, so h stays in [0, 360).
T_FILE_NODE Reading(const std::string& name, int number, float L, float a, float b)
{
    T_FILE_NODE r = TestRecord(name, number, L, a, b);
    r.C = std::hypot(a, b);
    const double h = std::atan2(b, a) * 180 / kPi;
    r.h = static_cast<float>(h < 0 ? h + 360 : h);
    return r;
}

// Creates the parent folders first so the record file can be written into a fresh test home. A
// failed write ends the current test through the assertion.
void WriteList(const std::string& path, const records::RecordList& list)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(records::WriteRecordFile(path, list));
}

// Samples spread around the standard (50, 2, 3), the 7th far lighter.
records::RecordList Samples(int n, const std::string& prefix = "S")
{
    // Names run "S1" to "Sn" with the prefix, numbered 1 to n. Zero gives an empty list.
    records::RecordList list;
    for (int i = 1; i <= n; ++i) {
        // Sample 7 gets a fixed lightness offset of 9.5; every other dL is sin(i)·1.5, so it stays
        // within ±1.5. The a value is 2+cos(i), and b is 3+(i%5)·0.3−0.6, which ranges from 2.4
        // (i=5) to 3.6 (i=4).
        const float dL = i == 7 ? 9.5f : static_cast<float>(std::sin(i) * 1.5);
        list.push_back(Reading(prefix + std::to_string(i), i, 50 + dL, 2 + static_cast<float>(std::cos(i)),
                               3 + static_cast<float>(i % 5) * 0.3f - 0.6f));
    }
    return list;
}

class CumulativeTest : public RecordShellTest {
protected:
    // Writes STD1 (50, 2, 3) and STD2 (60, −5, 10) as the standards, plus n generated samples. The
    // unqualified Standards() and Samples() are the fixture's file paths. ::Samples reaches the
    // free generator that the member name hides. The tests call this before Start.
    void Prepare(int samples, const std::string& prefix = "S")
    {
        WriteList(Standards(), {Reading("STD1", 1, 50, 2, 3), Reading("STD2", 2, 60, -5, 10)});
        WriteList(Samples(), ::Samples(samples, prefix));
    }

    // Runs act on the first modal window of type D once it is shown, then closes it.
    template <typename D>
    static void WhenShown(std::function<void(D*)> act)
    {
        // The window is modal, so the code that opens it blocks in its own event loop. The check
        // therefore runs from a 5 ms timer whose events that loop still handles. The timer has no
        // parent; stopping it and queuing its deletion before act runs means act fires once.
        // reject then closes the window and lets the opening call return.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                act(d);
                d->reject();
            }
        });
        timer->start(5);
    }

    void WithDialog(std::function<void(CColorDiffCumulativeAnalysisDlg*)> act)
    {
        // RunCommand blocks until the dialog is closed, so the captures by reference stay valid.
        // The flag proves the callback ran before the command returned.
        bool acted = false;
        WhenShown<CColorDiffCumulativeAnalysisDlg>([&](CColorDiffCumulativeAnalysisDlg* d) {
            act(d);
            acted = true;
        });
        // The frame opens the cumulative analysis dialog modally; WhenShown's timer catches it
        // there.
        Frame().RunCommand(cmd::CumulativeAnalysis);
        EXPECT_TRUE(acted);
    }

    static QListWidgetItem* Item(QListWidget* list, const QString& name)
    {
        // Returns the first entry whose text matches exactly, or nullptr when none does.
        const auto items = list->findItems(name, Qt::MatchExactly);
        return items.isEmpty() ? nullptr : items.front();
    }
    // A click on the entry's check box.
    static void Tick(QListWidget* list, const QString& name, bool on = true)
    {
        // An unknown name stops the test and prints the name. Setting the state directly changes
        // the item's data, which the list reports as a change just as it does for a click.
        QListWidgetItem* item = Item(list, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList Ticked(QListWidget* list)
    {
        // Names come back in list order, not tick order.
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) names << list->item(i)->text();
        return names;
    }
    static void TickAll(CColorDiffCumulativeAnalysisDlg* d, const QString& standard = QStringLiteral("STD1"))
    {
        // The select-all box toggles. Called when it is already checked, the click unticks every
        // sample; the screenshot test relies on this to clear the samples.
        Tick(d->StandardList(), standard);
        d->SelectAllBox()->click();
    }

    void OpenTable(CColorDiffCumulativeAnalysisDlg* d, std::function<void(CColorDiffTableDlg*)> act)
    {
        bool acted = false;
        // In these tests button 4 opens the colour-difference table modally.
        WhenShown<CColorDiffTableDlg>([&](CColorDiffTableDlg* t) {
            act(t);
            acted = true;
        });
        d->Button(4)->click();
        EXPECT_TRUE(acted);
    }

    void Keep(QWidget* w, const std::string& name)
    {
        // Grabs the widget into an image, which must not be null. The image is saved as name.png
        // only when the screenshot folder environment variable is set, so normal runs write
        // nothing.
        const QImage picture = w->grab().toImage();
        EXPECT_FALSE(picture.isNull()) << name;
        if (const char* folder = std::getenv("TAVELLA_SCREENSHOT_DIR"))
            EXPECT_TRUE(picture.save(QString::fromStdString(std::string(folder) + "/" + name + ".png")));
    }

    int Shown(std::string_view text) const
    {
        int n = 0;
        // Each message whose text equals the given UTF-8 text adds one, since the bool comparison
        // converts to 0 or 1. Tests use this to check that a message appeared exactly once.
        for (const ShownMessage& m : messages.Shown()) n += m.text == QString::fromUtf8(text.data(), int(text.size()));
        return n;
    }
};

// The differences and dE the colour engine gives for the pair, as the table shows them.
std::vector<std::string> EngineRow(int system, int formula, const T_FILE_NODE& s1, const T_FILE_NODE& s2)
{
    // The illuminant is read from the current settings, so the row matches what the test wrote
    // before opening the dialog (D50 in the parameterised test).
    const int illuminant = colour::CurrentIlluminant(SettingsColourSettings());
    std::vector<double> d;
    // System 0 yields dL, da, db, dC and the table's hue difference. System 1 yields dL, da and
    // db. System 2 differences the XYZ values converted from Lab, and system 3 differences Hunter
    // values through XYZ under the illuminant. Any other system leaves only dE.
    switch (system) {
    case 0: d = {s2.L - s1.L, s2.a - s1.a, s2.b - s1.b, s2.C - s1.C, colour::TableHueDifference(s1, s2)}; break;
    case 1: d = {s2.L - s1.L, s2.a - s1.a, s2.b - s1.b}; break;
    case 2: {
        const auto x1 = colour::LabToXyz(s1.L, s1.a, s1.b), x2 = colour::LabToXyz(s2.L, s2.a, s2.b);
        d = {x2.X - x1.X, x2.Y - x1.Y, x2.Z - x1.Z};
        break;
    }
    case 3: {
        const auto h1 = colour::XyzToHunter(colour::LabToXyz(s1.L, s1.a, s1.b), illuminant);
        const auto h2 = colour::XyzToHunter(colour::LabToXyz(s2.L, s2.a, s2.b), illuminant);
        d = {h2.L - h1.L, h2.a - h1.a, h2.b - h1.b};
        break;
    }
    }
    // dE is appended last, under the table's final column whose head is the formula name. Every
    // value goes through ThreeDecimals so the comparison is on the displayed text.
    float dE = 0;
    colour::ColourDifference(formula, illuminant, s1, s2, dE);
    d.push_back(dE);
    std::vector<std::string> texts;
    for (double v : d) texts.push_back(analysis::ThreeDecimals(v));
    return texts;
}

// One pairing of the colour system setting with the colour-difference formula setting.
struct EngineCase {
    int system;
    int formula;
};

class CumulativeEngineTest : public CumulativeTest, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(CumulativeEngineTest, TableShowsTheEnginesValues)
{
    const auto [system, formula] = GetParam();
    Prepare(25);
    Start();
    WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
    WriteSetting(SettingKey::m_chromaticFormual, std::to_string(formula));
    WriteSetting(SettingKey::main_source, "D50");
    // The expected values are recomputed from the same generator and standard, not read back from
    // the record files.
    const records::RecordList samples = ::Samples(25);
    const T_FILE_NODE standard = Reading("STD1", 1, 50, 2, 3);
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        Tick(d->StandardList(), "STD1");
        // The three samples include the lightness outlier S7 and a two-digit index.
        for (const char* name : {"S3", "S7", "S22"}) Tick(d->SampleList(), name);
        OpenTable(d, [&](CColorDiffTableDlg* t) {
            const ColorDiffPage& page = t->PageView()->Page();
            ASSERT_EQ(page.rows.size(), 3u);
            // Rows follow the list's order; each shows its own sample's figures.
            std::set<std::string> names;
            for (const analysis::TableRowTexts& row : page.rows) {
                names.insert(row.name);
                // The name's number picks the generated sample: "S22" gives 22, which is
                // samples[21].
                const int index = std::stoi(row.name.substr(1));
                EXPECT_EQ(row.values, EngineRow(system, formula, standard, samples[index - 1])) << row.name;
            }
            EXPECT_EQ(names, (std::set<std::string>{"S3", "S7", "S22"}));
            // System 0 has five difference columns plus dE, making 6 heads; the others have three
            // plus dE, making 4.
            EXPECT_EQ(page.heads.size(), system == 0 ? 6 : 4);
            EXPECT_EQ(page.heads.back().toStdString(), std::string(colour::FormulaName(formula)));
            EXPECT_TRUE(page.standardLine.startsWith("STD1, "));
        });
    });
    EXPECT_TRUE(messages.Shown().empty());
}

// The six cases cover all four systems; the test names read like "system2_formula3".
INSTANTIATE_TEST_SUITE_P(SystemsAndFormulas, CumulativeEngineTest,
                         ::testing::Values(EngineCase{0, 0}, EngineCase{1, 10}, EngineCase{2, 3}, EngineCase{3, 2},
                                           EngineCase{0, 10}, EngineCase{1, 1}),
                         [](const auto& info) {
                             return "system" + std::to_string(info.param.system) + "_formula" +
                                    std::to_string(info.param.formula);
                         });

// Rows page at twenty: 45 rows make ceil(45/20) = 3 pages, holding ordinals 1–20, 21–40 and 41–45.
TEST_F(CumulativeTest, FortyFiveSamplesPageTwentyAtATime)
{
    Prepare(45);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        TickAll(d);
        OpenTable(d, [&](CColorDiffTableDlg* t) {
            auto ordinals = [t] {
                std::vector<std::string> o;
                for (const auto& row : t->PageView()->Page().rows) o.push_back(row.ordinal);
                return o;
            };
            EXPECT_EQ(t->CountLabel()->text(), "There are 45 records");
            EXPECT_EQ(t->PageLabel()->text(), "Page 1/3");
            EXPECT_EQ(ordinals().size(), 20u);
            EXPECT_EQ(ordinals().front(), "1");
            EXPECT_FALSE(t->PrevButton()->isEnabled());
            EXPECT_TRUE(t->NextButton()->isEnabled());
            t->NextButton()->click();
            EXPECT_EQ(t->PageLabel()->text(), "Page 2/3");
            EXPECT_EQ(ordinals().front(), "21");
            EXPECT_EQ(ordinals().back(), "40");
            EXPECT_TRUE(t->PrevButton()->isEnabled());
            t->NextButton()->click();
            EXPECT_EQ(t->PageLabel()->text(), "Page 3/3");
            EXPECT_EQ(ordinals(), (std::vector<std::string>{"41", "42", "43", "44", "45"}));
            EXPECT_EQ(t->PageView()->Page().rows.back().name, d->SampleList()->item(44)->text().toStdString());
            EXPECT_FALSE(t->NextButton()->isEnabled());
            // Calling the slot directly goes around the disabled button and shows that the page
            // stays at 3.
            t->OnNextPage();  // refused on the last page
            EXPECT_EQ(t->Paging().Page(), 3);
            t->PrevButton()->click();
            // Two steps back reach page 1, where Previous is disabled. The test then moves to page
            // 2 so the reset on Exit is visible.
            t->PrevButton()->click();
            EXPECT_FALSE(t->PrevButton()->isEnabled());
            t->NextButton()->click();
            t->ExitButton()->click();
            // Exit empties the table's samples and returns the paging to page 1.
            EXPECT_TRUE(t->samples.empty());
            EXPECT_EQ(t->Paging().Page(), 1);
        });
        // Twenty samples make one page, twenty-one two.
        d->SelectAllBox()->click();
        for (int i = 1; i <= 21; ++i) Tick(d->SampleList(), "S" + QString::number(i));
        OpenTable(d, [&](CColorDiffTableDlg* t) {
            EXPECT_EQ(t->PageLabel()->text(), "Page 1/2");
            t->OnNextPage();
            EXPECT_EQ(t->PageView()->Page().rows.size(), 1u);
        });
        // Unticking S21 leaves exactly 20 samples, which fit on one page.
        Tick(d->SampleList(), "S21", false);
        OpenTable(d, [&](CColorDiffTableDlg* t) { EXPECT_EQ(t->PageLabel()->text(), "Page 1/1"); });
    });
}

TEST_F(CumulativeTest, OneStandardTickAtATimeAndTicksResetOnEveryOpening)
{
    Prepare(5);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        // The count is padded to four characters; 10000 fills five and shows with no pad.
        EXPECT_EQ(d->CountEdit()->text(), "   0 selected");
        EXPECT_TRUE(Ticked(d->StandardList()).isEmpty());
        // Selecting an entry ticks it alone.
        d->StandardList()->setCurrentItem(Item(d->StandardList(), "STD2"));
        EXPECT_EQ(Ticked(d->StandardList()), QStringList{"STD2"});
        // A click on the other check box unticks the first.
        Tick(d->StandardList(), "STD1");
        EXPECT_EQ(Ticked(d->StandardList()), QStringList{"STD1"});
        // STD2 is still the current entry. The selection is cleared first so that setting it
        // current again selects it anew and ticks it.
        d->StandardList()->clearSelection();
        d->StandardList()->setCurrentItem(Item(d->StandardList(), "STD2"));
        EXPECT_EQ(Ticked(d->StandardList()), QStringList{"STD2"});

        Tick(d->SampleList(), "S2");
        Tick(d->SampleList(), "S4");
        EXPECT_EQ(d->CountEdit()->text(), "   2 selected");
        d->SelectAllBox()->click();
        EXPECT_EQ(d->CountEdit()->text(), "   5 selected");
        d->SelectAllBox()->click();
        EXPECT_EQ(d->CountEdit()->text(), "   0 selected");
        Tick(d->SampleList(), "S5");
        Tick(d->SampleList(), "S1");
        // Builds the selection from the ticks. Samples keep list order, so S1 comes first although
        // S5 was ticked before it.
        d->CollectSelection();
        ASSERT_EQ(d->Selection()->samples.size(), 2u);  // in list order
        EXPECT_EQ(analysis::RecordNameText(d->Selection()->samples[0]), "S1");
        EXPECT_EQ(analysis::RecordNameText(d->Selection()->standard), "STD2");
    });
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        // A new opening starts with no ticks and the box unchecked.
        EXPECT_TRUE(Ticked(d->StandardList()).isEmpty());
        EXPECT_TRUE(Ticked(d->SampleList()).isEmpty());
        EXPECT_FALSE(d->SelectAllBox()->isChecked());
        EXPECT_EQ(d->CountEdit()->text(), "   0 selected");
        // Without a standard neither the table nor the charts open.
        d->SelectAllBox()->click();
        d->Button(4)->click();
        d->Button(3)->click();
        EXPECT_TRUE(Frame().findChildren<CColorDiffTendencyDlg*>().isEmpty());
    });
}

// A mouse click on the entry's check box, as the operator makes it.
void ClickCheckBox(QListWidget* list, QListWidgetItem* item)
{
    // Builds the style option the list would use for the entry, so the style reports where it
    // draws the check indicator. Clicking its centre goes through the view's own mouse handling,
    // unlike Tick.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.widget = list;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

TEST_F(CumulativeTest, ClickingAStandardsCheckBoxUnticksTheOther)
{
    Prepare(2);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        QListWidget* list = d->StandardList();
        ClickCheckBox(list, Item(list, "STD1"));
        EXPECT_EQ(Ticked(list), QStringList{"STD1"});
        ClickCheckBox(list, Item(list, "STD2"));
        EXPECT_EQ(Ticked(list), QStringList{"STD2"});
        // A second click on the ticked standard unticks it, so the standard list may end with none
        // ticked.
        ClickCheckBox(list, Item(list, "STD2"));
        EXPECT_TRUE(Ticked(list).isEmpty());
        ClickCheckBox(d->SampleList(), Item(d->SampleList(), "S2"));
        EXPECT_EQ(d->CountEdit()->text(), "   1 selected");
    });
}

TEST_F(CumulativeTest, SelectAllOnAnEmptySampleListCountsNothing)
{
    // No samples at all: select-all has nothing to tick.
    Prepare(0);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        d->SelectAllBox()->click();
        EXPECT_EQ(d->CountEdit()->text(), "   0 selected");
    });
}

TEST_F(CumulativeTest, SummaryFollowsTheTicks)
{
    Prepare(10);
    Start();
    WriteSetting(SettingKey::m_colorSystem, "1");
    WriteSetting(SettingKey::m_chromaticFormual, "0");
    WriteSetting(SettingKey::m_toleranceDeltaE, "1.5");
    const records::RecordList samples = ::Samples(10);
    const T_FILE_NODE standard = Reading("STD1", 1, 50, 2, 3);
    // Recomputes each sample's dE with formula 0 and illuminant index 0 against STD1, matching the
    // settings written above.
    auto dE = [&](int i) {
        float v = 0;
        colour::ColourDifference(0, 0, standard, samples[i - 1], v);
        return double(v);
    };
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        Tick(d->SampleList(), "S1");
        // S1 is ticked, but nothing is summarised while no standard is ticked. Once STD1 is
        // ticked, the earlier S1 tick counts, giving 3 samples.
        EXPECT_EQ(d->Summary().count, 0u);  // no standard yet
        Tick(d->StandardList(), "STD1");
        Tick(d->SampleList(), "S7");
        Tick(d->SampleList(), "S2");
        EXPECT_EQ(d->Summary().count, 3u);
        ASSERT_TRUE(d->Summary().meanDE);
        EXPECT_NEAR(*d->Summary().meanDE, (dE(1) + dE(2) + dE(7)) / 3, 1e-9);
        EXPECT_NEAR(*d->Summary().maxDE, std::max({dE(1), dE(2), dE(7)}), 1e-9);
        // A sample passes when its dE is at or under the 1.5 tolerance; the bools add up to the
        // pass count.
        const int passing = (dE(1) <= 1.5) + (dE(2) <= 1.5) + (dE(7) <= 1.5);
        EXPECT_EQ(d->Summary().passed, std::size_t(passing));
        EXPECT_TRUE(d->SummaryView()->text().contains("Samples: 3"));

        Tick(d->SampleList(), "S7", false);
        EXPECT_EQ(d->Summary().count, 2u);
        EXPECT_NEAR(*d->Summary().meanDE, (dE(1) + dE(2)) / 2, 1e-9);
        // Mean dL is the mean sample lightness minus STD1's L of 50.
        EXPECT_NEAR(d->Summary().meanDifferences->value[0], (samples[0].L + samples[1].L) / 2.0 - 50, 1e-5);
        EXPECT_TRUE(d->SummaryView()->text().contains("Samples: 2"));
        // Another standard: every figure is made against it.
        Tick(d->StandardList(), "STD2");
        // Ticking STD2 unticks STD1, and every figure is remade against STD2. Its a of −5 makes
        // mean da the mean sample a plus 5.
        EXPECT_NEAR(d->Summary().meanDifferences->value[1], (samples[0].a + samples[1].a) / 2.0 + 5, 1e-5);

        // The table under it shows the same summary.
        OpenTable(d, [&](CColorDiffTableDlg* t) {
            EXPECT_EQ(t->Summary().count, 2u);
            // The table's summary text is identical to the dialog's.
            EXPECT_EQ(t->SummaryView()->text(), d->SummaryView()->text());
        });
    });
}

TEST_F(CumulativeTest, TenThousandTickedSamplesPageAndSummarise)
{
    Prepare(10000);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        TickAll(d);
        // At five digits the count fills its width with no padding.
        EXPECT_EQ(d->CountEdit()->text(), "10000 selected");
        EXPECT_EQ(d->Summary().count, 10000u);
        Tick(d->SampleList(), d->SampleList()->item(0)->text(), false);
        EXPECT_EQ(d->Summary().count, 9999u);
        OpenTable(d, [&](CColorDiffTableDlg* t) {
            // 9999 rows at twenty per page give 500 pages. After 499 steps the last page holds
            // 9999 − 499·20 = 19 rows, ending at ordinal 9999.
            EXPECT_EQ(t->PageLabel()->text(), "Page 1/500");
            for (int i = 0; i < 499; ++i) t->OnNextPage();
            EXPECT_EQ(t->PageView()->Page().rows.size(), 19u);
            EXPECT_EQ(t->PageView()->Page().rows.back().ordinal, "9999");
        });
    });
}

// Every pure red marker pixel of the picture lies inside one of the frames
// (grown by the marker's reach).
void ExpectMarkersInside(const QImage& image, const std::vector<QRect>& frames)
{
    // Scans every pixel for pure red. Each one must lie inside some frame grown by 5 pixels on
    // every side. The scan stops at the first stray pixel so one failure is reported once. At
    // least one marker must exist, so a blank picture fails.
    int markers = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(255, 0, 0)) continue;
            ++markers;
            bool inside = false;
            for (const QRect& f : frames) inside |= f.adjusted(-5, -5, 5, 5).contains(x, y);
            EXPECT_TRUE(inside) << "marker pixel at " << x << "," << y;
            if (!inside) return;
        }
    EXPECT_GT(markers, 0);
}

TEST_F(CumulativeTest, TendencyChartsKeepEveryPointInsideItsFrame)
{
    Prepare(45);
    Start();
    CColorDiffTendencyDlg* tendency = nullptr;
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        TickAll(d);
        // Button 3 opens non-modal chart windows under the frame, so the tendency window outlives
        // the closed dialog.
        d->Button(3)->click();
        const auto windows = Frame().findChildren<CColorDiffTendencyDlg*>();
        ASSERT_EQ(windows.size(), 1);
        tendency = windows.front();
    });
    ASSERT_NE(tendency, nullptr);
    // A fixed size is set before Layout so the band geometry is computed for a known area.
    tendency->resize(900, 750);
    const auto bands = tendency->Layout();
    std::vector<QRect> frames;
    for (const analysis::TendencyBand& band : bands) {
        ASSERT_TRUE(band.geometry);
        ASSERT_EQ(band.points.size(), 45u);
        // Every one of the 45 points must fall within the plot's bounds, edges included.
        const analysis::IntRect plot = band.geometry->plot;
        for (const analysis::IntPoint& p : band.points) {
            EXPECT_GE(p.x, plot.left);
            EXPECT_LE(p.x, plot.right);
            EXPECT_GE(p.y, plot.top);
            EXPECT_LE(p.y, plot.bottom);
        }
        // The first sample sits on the vertical axis.
        EXPECT_EQ(band.points.front().x, band.geometry->Origin().x);
        frames.push_back(analysis::ToQRect(plot));
    }
    // The lightness outlier (9.5) decides the dL band's scale, not da and db.
    EXPECT_GE(bands[0].scale.unit * bands[0].scale.rows / 2, 9.5);
    EXPECT_LT(bands[1].scale.unit, bands[0].scale.unit);
    ExpectMarkersInside(tendency->grab().toImage(), frames);
    tendency->close();
}

TEST_F(CumulativeTest, MoreThanFiftySamplesToldOncePerTendencyWindow)
{
    // Sixty samples exceed the chart limit of fifty named in the message.
    Prepare(60);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        TickAll(d);
        d->Button(3)->click();
    });
    auto* tendency = Frame().findChild<CColorDiffTendencyDlg*>();
    ASSERT_NE(tendency, nullptr);
    // Several resizes, grabs and event rounds repaint the charts more than once, yet the message
    // appears only once per window.
    for (int i = 0; i < 4; ++i) {
        tendency->resize(700 + 20 * i, 600);
        tendency->grab();
        QApplication::processEvents();
    }
    EXPECT_EQ(Shown("line or col is wrong.(x or y must =<50)"), 1);
    // No marker: the charts draw nothing.
    const QImage image = tendency->grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x) red = image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_FALSE(red);
    tendency->close();
}

TEST_F(CumulativeTest, DistributionWindowsAreNewEachPressFollowTheSelectionAndDeleteThemselves)
{
    Prepare(12);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        TickAll(d);
        // Each press makes a new distribution window and a new tendency window, so two presses
        // leave two of each.
        d->Button(3)->click();
        d->Button(3)->click();
        EXPECT_EQ(Frame().findChildren<CColorDiffDistributionDlg*>().size(), 2);
        EXPECT_EQ(Frame().findChildren<CColorDiffTendencyDlg*>().size(), 2);
        auto* tendency = Frame().findChild<CColorDiffTendencyDlg*>();
        EXPECT_EQ(tendency->Layout()[0].points.size(), 12u);
        // A later collection changes what an open window shows.
        d->SelectAllBox()->click();
        Tick(d->SampleList(), "S3");
        d->CollectSelection();
        EXPECT_EQ(tendency->Layout()[0].points.size(), 1u);
    });
    for (QWidget* w : Frame().findChildren<CumulativeChartWindow*>()) w->close();
    // Closing queues deletion; sending the deferred-delete events runs it now, so no chart window
    // remains.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Frame().findChildren<CumulativeChartWindow*>().isEmpty());
}

TEST_F(CumulativeTest, ReportButtonsHandTheSelectionToTheReports)
{
    Prepare(6);
    Start();
    std::vector<std::string> calls;
    std::vector<reports::ReportRequest> requests;
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        // The recorders replace the real print, PDF and Word outputs. From the recorded order,
        // button 6 gives Word, 5 gives print and 7 gives PDF.
        d->SetReportOutputs({[&](QWidget*, QPrinter&, const reports::ReportRequest& r) {
                                 calls.push_back("print");
                                 requests.push_back(r);
                             },
                             [&](QWidget*, const reports::ReportRequest& r) {
                                 calls.push_back("pdf");
                                 requests.push_back(r);
                             },
                             [&](QWidget*, const reports::ReportRequest& r) {
                                 calls.push_back("word");
                                 requests.push_back(r);
                             }});
        // With nothing ticked the request carries an empty standard name and no samples.
        d->Button(6)->click();  // nothing ticked: the report is still made
        Tick(d->StandardList(), "STD2");
        Tick(d->SampleList(), "S5");
        Tick(d->SampleList(), "S2");
        d->Button(5)->click();
        d->Button(7)->click();
    });
    ASSERT_EQ(calls, (std::vector<std::string>{"word", "print", "pdf"}));
    EXPECT_EQ(requests[0].kind, reports::ReportKind::Cumulative);
    EXPECT_EQ(requests[0].standardName, "");
    EXPECT_TRUE(requests[0].sampleNames.empty());
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(requests[i].kind, reports::ReportKind::Cumulative);
        EXPECT_EQ(requests[i].standardName, "STD2");
        // Sample names follow list order, S2 before S5, whatever order they were ticked in.
        EXPECT_EQ(requests[i].sampleNames, (std::vector<std::string>{"S2", "S5"}));
    }
}

TEST_F(CumulativeTest, SimulationStripsFillTheWidthInListOrder)
{
    // Width 100 with 3 strips gives 4 edges, 0, 33, 66 and 100; zero strips give no edges. For 300
    // pixels and 10000 samples the second edge is 0, while edge 9999 is 299, so the last sample
    // keeps the final column.
    EXPECT_EQ(StripEdges(100, 3), (std::vector<int>{0, 33, 66, 100}));
    EXPECT_TRUE(StripEdges(100, 0).empty());
    const std::vector<int> many = StripEdges(300, 10000);
    EXPECT_EQ(many[1], 0);
    EXPECT_EQ(many[9999], 299);  // the last sample still shows
    EXPECT_EQ(many.back(), 300);
    Prepare(3);
    Start();
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        bool acted = false;
        // With nothing ticked the simulation window opens without a standard.
        WhenShown<CColorSimulationDlg>([&](CColorSimulationDlg* s) {
            EXPECT_FALSE(s->standard);
            acted = true;
        });
        d->Button(1)->click();
        EXPECT_TRUE(acted);
        TickAll(d);
        WhenShown<CColorSimulationDlg>([&](CColorSimulationDlg* s) {
            s->resize(300, 200);
            const QImage image = s->grab().toImage();
            const auto shown = [](const T_FILE_NODE& r) {
                const auto c = colour::SimulateColour(r.L, r.a, r.b);
                return QColor(int(c.R), int(c.G), int(c.B));
            };
            const records::RecordList samples = ::Samples(3);
            // The first sample's colour appears at the left, the last sample's at the right edge,
            // and the standard's colour near the bottom at (150, 190).
            EXPECT_EQ(image.pixelColor(10, 10), shown(samples[0]));
            EXPECT_EQ(image.pixelColor(299, 10), shown(samples[2]));
            EXPECT_EQ(image.pixelColor(150, 190), shown(Reading("STD1", 1, 50, 2, 3)));
        });
        d->Button(1)->click();
    });
}

TEST_F(CumulativeTest, UnknownColourSystemIsToldOnceOutsideThePaint)
{
    Prepare(3);
    Start();
    // System 7 is none of the systems the table knows.
    WriteSetting(SettingKey::m_colorSystem, "7");
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        TickAll(d);
        for (int opening = 0; opening < 2; ++opening)
            OpenTable(d, [&](CColorDiffTableDlg* t) {
                EXPECT_EQ(t->windowTitle(), "Display Color Diff");
                // Three repaints per opening still show the message only once. Over two openings
                // it appears twice in all.
                for (int i = 0; i < 3; ++i) {
                    t->PageView()->repaint();
                    QApplication::processEvents();
                }
            });
    });
    EXPECT_EQ(Shown("error bsx flag in show se ca."), 2);  // once per opening
}

class CumulativeScreenshots : public CumulativeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CumulativeScreenshots, EveryWindowWithRealData)
{
    const std::string lang = GetParam();
    // The Chinese run names its samples with a non-Latin prefix so they appear in the screenshots.
    Prepare(45, lang == "zh_CN" ? "样品" : "S");
    Start(("lang." + lang + ".xml").c_str());
    WriteSetting(SettingKey::m_colorSystem, "0");
    WriteSetting(SettingKey::m_chromaticFormual, "10");
    WithDialog([&](CColorDiffCumulativeAnalysisDlg* d) {
        WhenShown<CColorSimulationDlg>([&](CColorSimulationDlg* s) { Keep(s, "cumulative-simulation-hint-" + lang); });
        d->Button(1)->click();
        TickAll(d);
        // The fourth sample is unticked so the dialog's picture shows a gap in the ticks.
        Tick(d->SampleList(), d->SampleList()->item(3)->text(), false);
        Keep(d, "cumulative-" + lang);
        OpenTable(d, [&](CColorDiffTableDlg* t) {
            t->OnNextPage();
            Keep(t, "cumulative-table-" + lang);
            EXPECT_EQ(t->windowTitle(), lang == "zh_CN" ? "CIE L*a*b* C*H* 色差显示 D65, Φ8" : "CIE L*a*b* C*H* display color diff. D65, Φ8");
        });
        WhenShown<CColorSimulationDlg>([&](CColorSimulationDlg* s) { Keep(s, "cumulative-simulation-" + lang); });
        d->Button(1)->click();
        // STD1 stays ticked alone, and the checked box's click unticks every sample before twelve
        // are ticked directly.
        TickAll(d);  // untick all
        for (int i = 0; i < 12; ++i) d->SampleList()->item(i)->setCheckState(Qt::Checked);
        d->Button(3)->click();
    });
    auto* distribution = Frame().findChild<CColorDiffDistributionDlg*>();
    auto* tendency = Frame().findChild<CColorDiffTendencyDlg*>();
    ASSERT_TRUE(distribution && tendency);
    Keep(distribution, "cumulative-distribution-" + lang);
    Keep(tendency, "cumulative-tendency-" + lang);
    EXPECT_EQ(tendency->windowTitle(),
              lang == "zh_CN" ? "CIE L*a*b* C*H* 色差分布 D65, Φ8" : "CIE L*a*b* C*H* Color Diff Distribution D65, Φ8");
    EXPECT_EQ(distribution->windowTitle(),
              lang == "zh_CN" ? "CIE L*a*b* C*H* 色差分布 D65/8" : "CIE L*a*b* C*H* Color Diff Distribution D65/8");
    distribution->close();
    tendency->close();
    QApplication::processEvents();
    // No message was shown across any of the windows in either language.
    EXPECT_TRUE(messages.Shown().empty());
}

// Test names take the language's first two letters, "en" and "zh".
INSTANTIATE_TEST_SUITE_P(Languages, CumulativeScreenshots, ::testing::Values("en_US", "zh_CN"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
