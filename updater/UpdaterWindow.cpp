/*
 * Builds the updater's main window in code: a fixed size, an empty central widget, a menu bar as
 * wide as the window and a status bar, each with a fixed object name.
 */
#include "updater/UpdaterWindow.h"

#include <QMenuBar>
#include <QStatusBar>

UpdaterWindow::UpdaterWindow()
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(602, 318);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    setCentralWidget(central);
    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("menubar"));
    menu->setGeometry(0, 0, 602, 23);
    setMenuBar(menu);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(status);
}
