// Qt's own dialogs (file chooser, print dialog, standard buttons) speak the
// interface language and follow a switch at once.
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <cstdlib>

#include "ShellFixture.h"
#include "app/i18n/QtOwnTexts.h"

namespace {

// Goes through the translators installed on the application, so the result shows which of Qt's own
// translation files is in force.
QString QtText(const char* context, const char* source) { return QCoreApplication::translate(context, source); }

TEST(QtOwnTexts, LanguageCodesNameQtsFiles)
{
    // tw_CN maps to Qt's zh_TW file, while en_US and an empty code name no file, so Qt keeps its
    // built-in English; any other code is passed through.
    EXPECT_EQ(QtOwnTexts::FileName("zh_CN"), "qtbase_zh_CN");
    EXPECT_EQ(QtOwnTexts::FileName("tw_CN"), "qtbase_zh_TW");
    EXPECT_EQ(QtOwnTexts::FileName("en_US"), "");
    EXPECT_EQ(QtOwnTexts::FileName(""), "");
    EXPECT_EQ(QtOwnTexts::FileName("fr_FR"), "qtbase_fr_FR");
}

TEST_F(ShellTest, QtDialogsFollowTheInterfaceLanguage)
{
    // The first start is Simplified Chinese.
    CMainFrame& frame = Start();
    EXPECT_EQ(QtText("QFileDialog", "Look in:"), QString::fromUtf8("查找范围："));
    EXPECT_EQ(QtText("QFileDialog", "File &name:"), QString::fromUtf8("文件名称(&N)："));
    EXPECT_EQ(QtText("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));

    SwitchLanguageTo(frame, QString::fromUtf8("繁体中文"));
    EXPECT_EQ(QtText("QFileDialog", "Look in:"), QString::fromUtf8("尋找於："));

    SwitchLanguageTo(frame, QString::fromUtf8("English"));
    // After the switch to English, Qt's texts come back untranslated at once.
    EXPECT_EQ(QtText("QFileDialog", "Look in:"), "Look in:");
    EXPECT_EQ(QtText("QPlatformTheme", "Cancel"), "Cancel");

    // The next start keeps English; switching back brings Qt's Chinese back.
    Restart();
    // The restarted program reads English from the settings, so Qt's Chinese file is not loaded.
    EXPECT_EQ(QtText("QFileDialog", "Look in:"), "Look in:");
    SwitchLanguageTo(Frame(), QString::fromUtf8("Simplified Chinese"));
    EXPECT_EQ(QtText("QFileDialog", "Look in:"), QString::fromUtf8("查找范围："));
}

TEST_F(ShellTest, FileChooserShowsQtsChineseTexts)
{
    Start();
    QFileDialog dialog(&Frame(), QStringLiteral("Tavella"));
    // The widget-based dialog is forced instead of the native one, so its labels exist as QLabel
    // children that can be inspected.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.show();
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("查找范围："))) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("文件名称(&N)："))) << labels.join('|').toStdString();
    // A screenshot is saved only when the environment variable names a folder.
    if (const char* shot = std::getenv("TAVELLA_SCREENSHOT_DIR"))
        dialog.grab().save(QString::fromUtf8(shot) + "/file-chooser-zh_CN.png");
    dialog.close();
}

}  // namespace
