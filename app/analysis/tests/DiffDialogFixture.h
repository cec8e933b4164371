#pragma once
// The program over record files written for the test, for the colour
// difference, database retrieval and index windows; pelvar-sim when a test
// measures.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MeasureFixture.h"
#include "PdfText.h"
#include "app/analysis/FindDlg.h"
#include "app/measure/MeasurementDlg.h"
#include "app/reports/OpenDocument.h"
#include "app/reports/ReportHooks.h"
#include "app/shell/SettingsTable.h"
#include "colour/Conversions.h"
#include "platform/CodePage.h"
#include "records/RecordFile.h"
#include "records/RecordNames.h"

// While it exists the report buttons' dialogs are answered: the print dialog
// is cancelled, the PDF goes to pdfPath, and the Word document is not opened.
struct ReportCapture {
    explicit ReportCapture(const std::string& folder) : pdfPath(QString::fromStdString(folder + "report.pdf"))
    {
        reports::SetPrintDialogRunner([this](QWidget*, QPrinter&, bool) { return ++printDialogs, false; });
        reports::SetReportFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return pdfPath; });
        previousOpener = SetDocumentOpener([this](const QString& path) { return opened = path, true; });
    }
    ~ReportCapture()
    {
        reports::SetPrintDialogRunner({});
        reports::SetReportFileChooser({});
        SetDocumentOpener(previousOpener);
    }
    bool PdfWritten() const { return QFileInfo(pdfPath).size() > 0; }
    // The written page holds the text (blanks and line breaks aside).
    bool PdfHolds(const std::string& text) const { return Holds(PdfText(pdfPath.toStdString()), text); }

    int printDialogs = 0;
    QString pdfPath, opened;
    DocumentOpener previousOpener;
};

class DiffDialogTest : public MeasureTest {
protected:
    // A record as the instrument gives it: C* and h from a*, b*.
    static T_FILE_NODE Rec(const std::string& utf8Name, float L, float a, float b)
    {
        T_FILE_NODE r{};
        records::SetRecordName(r, platform::Utf8ToGbk(utf8Name));
        r.L = L, r.a = a, r.b = b;
        const colour::ChromaHue ch = colour::ChromaAndHue(a, b);
        r.C = float(ch.C), r.h = float(ch.h);
        r.day = 5, r.month = 6, r.year = 2024, r.hour = 7, r.minute = 8, r.second = 9;
        return r;
    }
    // Writes the data file of a list before the program starts.
    void WriteList(int selector, const records::RecordList& list)
    {
        static const char* const kFiles[3] = {"TargetData.dat", "SampleData.dat", "TechData.lib"};
        std::filesystem::create_directories(home.DataFolder());
        ASSERT_TRUE(records::WriteRecordFile(home.DataFolder() + kFiles[selector], list));
    }
    static QString Fixed(double v)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", v);
        return QString::fromLatin1(text);
    }
    static QStringList Entries(const QComboBox* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
        return names;
    }
    // Measures one reading named name in the measurement dialog the click opens.
    static void MeasureNamed(QPushButton* button, const QString& name)
    {
        WhenShown<CMeasurementDlg>([name](CMeasurementDlg* m) {
            m->PrefixEdit()->clear();
            m->NameEdit()->setText(name);
            m->MeasureButton()->click();
            m->reject();
        });
        button->click();
    }
    // Picks name in the search the click opens.
    static void SearchFor(QPushButton* button, const QString& name)
    {
        WhenShown<CFindDlg>([name](CFindDlg* f) {
            f->NameEdit()->setText(name);
            f->OnSearch();
            for (int i = 0; i < f->List()->topLevelItemCount(); ++i)
                if (f->List()->topLevelItem(i)->text(0) == name) f->List()->setCurrentItem(f->List()->topLevelItem(i));
            f->OnSelect();
        });
        button->click();
    }
};
