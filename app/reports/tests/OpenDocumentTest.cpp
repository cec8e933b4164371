// Finishing a report: the saved document is opened through the replaceable
// opener; a failed save or template shows a message naming the file.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/reports/OpenDocument.h"
#include "app/shell/MessageBox.h"

namespace {

TEST(OpenDocument, ASavedReportIsOpenedAndAFailedOneIsReported)
{
    QStringList opened;
    const DocumentOpener previous = SetDocumentOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    MessageBoxInterceptor messages;
    FinishWordReport(nullptr, true, "/data/SCFX20261213-0430.docx");
    EXPECT_EQ(opened, QStringList{"/data/SCFX20261213-0430.docx"});
    EXPECT_TRUE(messages.Shown().empty());

    FinishWordReport(nullptr, false, "/data/SCFX20261213-0431.docx");
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.contains("/data/SCFX20261213-0431.docx"));

    ShowTemplateFailure(nullptr, "/opt/tavella/share/tavella/templates/scfx.dotx");
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_TRUE(messages.Shown()[1].text.contains("scfx.dotx"));
    SetDocumentOpener(previous);
}

}  // namespace
