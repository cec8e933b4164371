#pragma once
// The program over real record files, with helpers for the chromaticity index
// and opacity windows: record lists written through the store, texts of a
// window's value fields, and pictures kept when TAVELLA_SCREENSHOT_DIR is set.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <set>
#include <QPixmap>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "MeasureFixture.h"
#include "app/analysis/ChromaticityFigures.h"
#include "app/analysis/FindDlg.h"
#include "app/i18n/Translator.h"
#include "app/measure/MeasurementDlg.h"
#include "colour/Conversions.h"
#include "app/shell/AppRecords.h"
#include "platform/CodePage.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"

class IndicesTest : public MeasureTest {
protected:
    static T_FILE_NODE Record(const std::string& utf8Name, float L, float a, float b)
    {
        T_FILE_NODE r{};
        records::SetRecordName(r, platform::Utf8ToGbk(utf8Name));
        std::memcpy(r.note, "not", 3);
        r.L = L, r.a = a, r.b = b;
        const colour::ChromaHue ch = colour::ChromaAndHue(a, b);
        r.C = float(ch.C), r.h = float(ch.h);
        r.day = 1, r.month = 3, r.year = 2024, r.hour = 10, r.minute = 20;
        return r;
    }
    static void SetList(int selector, const std::vector<T_FILE_NODE>& list)
    {
        ASSERT_TRUE(AppRecords().ReplaceList(selector, records::RecordList(list.begin(), list.end())));
    }
    static std::string NameOf(const T_FILE_NODE& r) { return std::string(records::RecordName(r)); }
    static QString F3(double v) { return QString::fromStdString(analysis::ThreeDecimals(v)); }
    static QStringList Entries(const QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
    // Answers the next record search with the first entry found for part.
    static void AnswerSearch(const QString& part)
    {
        WhenShown<CFindDlg>([part](CFindDlg* f) {
            f->NameEdit()->setText(part);
            f->OnSearch();
            if (f->List()->topLevelItemCount() > 0) f->List()->setCurrentItem(f->List()->topLevelItem(0));
            f->OnSelect();
            if (f->isVisible()) f->reject();
        });
    }
    // The next measurement dialog measures once and stores the reading (Auto
    // Store) under prefix and name.
    static void StoreNextReading(const QString& prefix, const QString& name)
    {
        WhenShown<CMeasurementDlg>([prefix, name](CMeasurementDlg* m) {
            m->PrefixEdit()->setText(prefix);
            m->NameEdit()->setText(name);
            m->MeasureButton()->click();
            m->reject();
        });
    }
    void Keep(QWidget* w, const std::string& name)
    {
        QApplication::processEvents();  // the layout follows the texts just set
        const QPixmap picture = w->grab();
        EXPECT_FALSE(picture.isNull()) << name;
        if (const char* folder = std::getenv("TAVELLA_SCREENSHOT_DIR"))
            EXPECT_TRUE(picture.save(QString::fromStdString(std::string(folder) + "/" + name + ".png")));
    }
    // Every lookup that found no translation, as "scope / source".
    void WatchUntranslated()
    {
        Translator::Instance().SetLookupObserver([this](const std::string& scope, const std::string& source, bool found) {
            if (!found && !source.empty()) untranslated.insert(scope + " / " + source);
        });
    }
    ~IndicesTest() override { Translator::Instance().SetLookupObserver({}); }

    std::set<std::string> untranslated;
};
