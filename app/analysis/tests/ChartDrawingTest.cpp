// Charts and tables drawn by the same code onto an image and onto a PDF page;
// the errors reported through the sink, and shown once after painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QWidget>
#include <string>
#include <vector>

#include "app/analysis/AxisChart.h"
#include "app/analysis/CellTable.h"
#include "app/analysis/ChartPainting.h"
#include "app/analysis/PaintMessages.h"
#include "app/analysis/tests/PictureOutput.h"
#include "app/shell/MessageBox.h"

namespace {

using analysis::IntPoint;

// Each axis half and the CJK ink get their own colour so the pixel checks can tell them apart. The
// paper is grey, so both the white plot and untouched areas show.
const QColor kRightAxis(200, 0, 200);
const QColor kLeftAxis(0, 150, 0);
const QColor kDownAxis(0, 0, 200);
const QColor kUpAxis(150, 150, 0);
const QColor kPaper(230, 230, 230);
const QColor kSwatch(40, 160, 220);
const QColor kCjkInk(0, 0, 255);

// Three points as a* and b* differences, plotted times 1000.
const std::vector<double> kDa{1.2, -0.8, 0.4};
const std::vector<double> kDb{0.5, -1.1, 0.9};

// Collects every message the charts and table send, in order.
struct Recorder {
    std::vector<std::string> messages;
    analysis::MessageSink Sink()
    {
        return [this](std::string_view text) { messages.emplace_back(text); };
    }
};

// One page in logical units 0..640 x 0..480: a four-quadrant chart with three
// points, a first-quadrant chart, a polar chart and a table. Returns the
// geometry of the four-quadrant chart.
analysis::ChartGeometry DrawSamplePage(QPainter& p, const analysis::MessageSink& sink)
{
    p.setFont(analysis::ChartFont(14));
    // value() takes for granted that autoscale finds a scale for these points.
    const analysis::AxisScale scale = analysis::Autoscale(kDa, kDb).value();
    const int unit = static_cast<int>(scale.unit);

    AxisChart chart(0, scale.columns, scale.rows, unit, unit, QRect(0, 0, 320, 240), 40, 30, sink);
    chart.SetPainter(&p);
    chart.SetMode(analysis::kFourQuadrants);
    chart.SetAxisColours(kRightAxis, kLeftAxis, kDownAxis, kUpAxis);
    chart.SetCaptions("+a*", "-a*", "+b*", "-b*");
    chart.SetLabelHeight(14);
    chart.SetShadedLabels(true);
    chart.Draw();
    // Values go in thousandths of a unit: 1.2 becomes 1200.
    for (std::size_t i = 0; i < kDa.size(); ++i)
        chart.PlotPoint(static_cast<int>(kDa[i] * 1000), static_cast<int>(kDb[i] * 1000));

    // No SetMode call: this is the first-quadrant chart, and its units 5 and 2 are the ones the
    // PDF text test finds in the axis captions.
    AxisChart first(0, 10, 8, 5, 2, QRect(320, 0, 320, 240), 40, 30, sink);
    first.SetPainter(&p);
    first.SetCaptions("n", "", "dE", "");
    first.SetLabelHeight(12);
    first.Draw();
    first.PlotPoint(20000, 7000);

    AxisChart polar(0, 8, 8, 1, 1, QRect(20, 250, 220, 220), 10, 10, sink);
    polar.SetPainter(&p);
    polar.SetMode(analysis::kPolar);
    polar.SetCaptions("+a*", "-a*", "+b*", "-b*");
    polar.SetPolarCaptions("L*", "", "", "dE");
    polar.Draw();
    polar.PlotPoint(1500, -2500);

    CellTable table(sink);
    // Four rows of 50 and three columns of 100 units, counted from 1. Cell (row 2, column 3) spans
    // x 530..630 and y 310..360, and cell (1, 2) is centred at x 480.
    table.Init(4, 3, QRect(330, 260, 300, 200));
    table.SetPainter(&p);
    table.SetColours(Qt::white, Qt::black);
    table.DrawGrid();
    table.WriteText(1, 2, QStringLiteral("标准"), kCjkInk);
    table.WriteText(1, 3, QStringLiteral("Sample"), Qt::black);
    table.WriteLines(2, 1, QStringLiteral("L*\nlight"), Qt::black);
    table.WriteText(2, 2, QStringLiteral("52.310"), Qt::black);
    table.FillCell(2, 3, kSwatch);
    table.StrikeCell(3, 2);
    table.WriteTextAt(3, 3, 2, QStringLiteral("top"), Qt::black);
    table.WriteTextBelow(3, 3, 2, QStringLiteral("below"), Qt::black);
    table.FillBlock(4, 1, 1, 2, QColor(255, 230, 150));
    table.WriteBlockText(4, 1, 1, 3, QStringLiteral("Pass"), Qt::darkGreen);

    // Dereferenced and copied so the geometry outlives chart.
    analysis::ChartGeometry g = *chart.Geometry();
    return g;
}

QImage Paper()
{
    // RGB32 so pixelColor compares exactly with the colours set.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(kPaper);
    return image;
}

// Counts pixels of colour in the square of side 2 * reach + 1 around at; pixels off the image are
// skipped.
int CountNear(const QImage& image, IntPoint at, int reach, const QColor& colour)
{
    int n = 0;
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour) ++n;
    return n;
}

// Returns the tool's standard output. It returns an empty string when the tool does not finish
// within 60 seconds or exits non-zero, which makes the text checks fail.
std::string RunTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
}

TEST(ChartDrawing, ImageShowsFrameAxesMarkersAndTable)
{
    QImage image = Paper();
    Recorder sink;
    analysis::ChartGeometry g;
    {
        QPainter p(&image);
        g = DrawSamplePage(p, sink.Sink());
    }
    image.save(PictureOutputPath("chart-page.png"));
    EXPECT_EQ(sink.messages, std::vector<std::string>{});

    // Autoscale of the points: unit 1, 6 by 6 cells, half range 3.
    EXPECT_EQ(g.columns, 6);
    EXPECT_EQ(g.xHalfRange, 3);
    const IntPoint o = g.Origin();
    // Probes 5 pixels inside, on, and 3 pixels outside the plot's left edge, then 30 pixels along
    // each axis half from the origin.
    EXPECT_EQ(image.pixelColor(g.plot.left + 5, g.plot.top + 40), QColor(Qt::white));  // filled plot
    EXPECT_EQ(image.pixelColor(g.plot.left - 3, g.plot.top + 40), kPaper);              // nothing outside
    EXPECT_EQ(image.pixelColor(g.plot.left, g.plot.top + 40), QColor(Qt::black));       // frame
    EXPECT_EQ(image.pixelColor(o.x + 30, o.y), kRightAxis);
    EXPECT_EQ(image.pixelColor(o.x - 30, o.y), kLeftAxis);
    EXPECT_EQ(image.pixelColor(o.x, o.y + 30), kDownAxis);
    EXPECT_EQ(image.pixelColor(o.x, o.y - 30), kUpAxis);
    for (std::size_t i = 0; i < kDa.size(); ++i) {
        const IntPoint at = g.ToPixel(static_cast<int>(kDa[i] * 1000), static_cast<int>(kDb[i] * 1000));
        // Needs at least 12 red pixels in the 11 by 11 square around each point's pixel.
        EXPECT_GE(CountNear(image, at, 5, QColor(255, 0, 0)), 12) << "marker " << i;
    }
    // The shaded range label sits above the plot.
    EXPECT_GT(CountNear(image, {o.x + g.plot.Width() / 4 + 4, g.plot.top - 9}, 4, QColor(236, 233, 216)), 5);

    // Table: the swatch fills its cell inside the grid lines; the strike crosses the cell.
    EXPECT_EQ(image.pixelColor(330 + 200 + 50, 260 + 50 + 25), kSwatch);
    // x 530 is the grid line between columns 2 and 3, so it is black, while 50 pixels to the right
    // is the swatch.
    EXPECT_EQ(image.pixelColor(330 + 200, 260 + 50 + 25), QColor(Qt::black));
    // Cell (3, 2) spans x 430..530 and y 360..410, so its diagonal passes 480, 385.
    EXPECT_GE(CountNear(image, {480, 385}, 1, QColor(Qt::black)), 1);  // the diagonal's middle
}

// Chinese text is centred by its real width: counting characters would put a
// two-character CJK word a character width off to the left.
TEST(ChartDrawing, ChineseTextIsCentredByItsRealWidth)
{
    const QFontInfo info(analysis::ChartFont(14));
    EXPECT_EQ(info.pixelSize(), 14);
    EXPECT_TRUE(analysis::ChartFontFamilies().contains(info.family())) << info.family().toStdString();

    QImage image = Paper();
    {
        QPainter p(&image);
        // No sink here: this test only looks at where the ink lands.
        DrawSamplePage(p, {});
    }
    int left = 640, right = -1;
    // Scans cell (1, 2), x 430..530 and y 260..310, for blue ink, with a test looser than kCjkInk
    // itself so antialiased edges count.
    for (int y = 260; y < 310; ++y)
        for (int x = 430; x < 530; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120) left = std::min(left, x), right = std::max(right, x);
        }
    ASSERT_GT(right, left) << "no CJK ink in cell (1, 2)";
    // Wider than 20 pixels, so both characters were drawn, and centred within 3 pixels of the
    // cell's middle, 480.
    EXPECT_GT(right - left, 20);
    EXPECT_NEAR((left + right) / 2.0, 480, 3);
}

TEST(ChartDrawing, PdfPageHoldsTheSameDrawingAndItsTexts)
{
    const QString pdf = PictureOutputPath("chart-page.pdf");
    Recorder sink;
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 600 dots per inch the page is far larger than 640 by 480, so the logical area is
        // mapped onto it.
        writer.setResolution(600);
        QPainter p(&writer);
        const QRect page = p.viewport();
        // The page keeps the drawing's 4:3 shape across its width.
        analysis::MapLogicalArea(p, QRect(0, 0, 640, 480), QRect(0, 0, page.width(), page.width() * 3 / 4));
        DrawSamplePage(p, sink.Sink());
    }
    EXPECT_EQ(sink.messages, std::vector<std::string>{});

    // pdftotext must find each caption, the autoscale range +3 and -3, the first chart's unit
    // captions and the table texts, so they were written as text, not as shapes.
    const std::string text = RunTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* expected : {"+a*", "-a*", "+b*", "-b*", "+3", "-3", "X轴：5/格", "Y轴：2/格", "标准", "Sample",
                                 "52.310", "light", "top", "below", "Pass", "dE", "L*"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing from:\n" << text;
    const std::string fonts = RunTool("pdffonts", {pdf});
    // pdffonts must list a font with CJK in its name, the one carrying the Chinese texts.
    EXPECT_NE(fonts.find("CJK"), std::string::npos) << fonts;

    // Rendered back, the page looks like the image (red markers included).
    const QString base = PictureOutputPath("chart-page-pdf");
    RunTool("pdftoppm", {"-r", "60", "-png", "-singlefile", pdf, base});
    QImage rendered(base + ".png");
    ASSERT_FALSE(rendered.isNull());
    int red = 0;
    // Rendered at 60 dpi, the red markers are searched in the top-left quarter, where the
    // four-quadrant chart sits at 0..320 by 0..240.
    for (int y = 0; y < rendered.height() / 2; ++y)
        for (int x = 0; x < rendered.width() / 2; ++x) {
            const QColor c = rendered.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
        }
    EXPECT_GT(red, 10);
}

TEST(ChartDrawing, ErrorsGoToTheSinkAndDrawNothing)
{
    QImage image = Paper();
    const QImage before = image;
    QPainter p(&image);
    Recorder sink;

    // 51 columns is over the chart's limit; the chart reports once and then refuses drawing and
    // plotting.
    AxisChart wide(0, 51, 4, 1, 1, QRect(0, 0, 320, 240), 10, 10, sink.Sink());
    wide.SetPainter(&p);
    EXPECT_FALSE(wide.IsValid());
    EXPECT_FALSE(wide.Draw());
    EXPECT_FALSE(wide.PlotPoint(0, 0));
    // No painter is set, so Draw fails, and the expected list shows it adds no message;
    // tooMany.DrawGrid below also fails without a message.
    AxisChart unpainted(0, 4, 4, 1, 1, QRect(0, 0, 320, 240), 10, 10, sink.Sink());
    EXPECT_FALSE(unpainted.Draw());

    CellTable tooMany(sink.Sink());
    EXPECT_FALSE(tooMany.Init(21, 3, QRect(0, 0, 300, 200)));
    tooMany.SetPainter(&p);
    EXPECT_FALSE(tooMany.DrawGrid());

    CellTable table(sink.Sink());
    ASSERT_TRUE(table.Init(3, 3, QRect(0, 0, 300, 200)));
    EXPECT_FALSE(table.DrawGrid());  // no painter yet
    EXPECT_FALSE(table.SetPainter(nullptr));
    EXPECT_FALSE(table.SetWindow(nullptr));
    ASSERT_TRUE(table.SetPainter(&p));
    EXPECT_FALSE(table.WriteText(0, 1, "x", Qt::black));
    EXPECT_FALSE(table.FillCell(1, 21, Qt::red));
    EXPECT_FALSE(table.FillBlock(19, 1, 3, 1, Qt::red));
    EXPECT_FALSE(table.StrikeCell(21, 1));
    p.end();

    // Messages come in call order: the column limit, the row limit, two missing painters, the
    // missing window and four bad cells.
    EXPECT_EQ(sink.messages, (std::vector<std::string>{
                                 "line or col is wrong.(x or y must =<50)", "line or col is wrong.(line or col must =<10)",
                                 "cdc is null.", "cdc is null.", "cwnd is null.", "error,line or col.",
                                 "error,line or col.", "error,line or col.", "error,line or col."}));
    // None of the failing calls drew anything.
    EXPECT_EQ(image, before);
}

// A window whose chart cannot be drawn: the paint handler only reports.
class BrokenChart : public QWidget {
public:
    // Collects the paint handler's messages for this window and shows them after the paint.
    PaintMessages messages{this};
    int columns = 51;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // 51 columns makes each paint fail and report the same message.
        AxisChart chart(0, columns, 4, 1, 1, rect(), 10, 10, messages.Sink());
        chart.SetPainter(&p);
        chart.Draw();
    }
};

TEST(ChartDrawing, PaintErrorsAreShownOnceAfterThePaint)
{
    MessageBoxInterceptor shown;
    BrokenChart window;
    window.resize(300, 200);
    // Three paints run before events do: no box may open inside paintEvent, and the repeats give
    // one box, not three.
    for (int i = 0; i < 3; ++i) window.grab();
    EXPECT_TRUE(shown.Shown().empty()) << "a message box opened inside the paint handler";
    QApplication::processEvents();
    ASSERT_EQ(shown.Shown().size(), 1u);
    EXPECT_EQ(shown.Shown()[0].text, QStringLiteral("line or col is wrong.(x or y must =<50)"));

    // The same message from a later paint is not shown again.
    window.grab();
    QApplication::processEvents();
    EXPECT_EQ(shown.Shown().size(), 1u);

    // After Reset the same message shows a second box.
    window.messages.Reset();  // the chart changed: tell again
    window.grab();
    QApplication::processEvents();
    EXPECT_EQ(shown.Shown().size(), 2u);
}

}  // namespace
