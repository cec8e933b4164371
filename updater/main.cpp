// The stand-alone updater: run from <installation>/update/ beside
// Tavella-Update.zip, it ends the installation's running program, installs the
// archive and starts the program again.
#include <unistd.h>

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QTimer>

#include "updater/InstallArchive.h"
#include "updater/ProcessEnder.h"
#include "updater/UpdaterWindow.h"

namespace {

struct UpdaterPaths {
    QString archive;
    QString installation;
    QString program;
};

// From /opt/T/update this gives archive /opt/T/update/Tavella-Update.zip, installation /opt/T and
// program /opt/T/bin/Tavella.
UpdaterPaths PathsFrom(const QString& applicationFolder)
{
    QDir folder(applicationFolder);
    UpdaterPaths paths;
    paths.archive = folder.filePath(QStringLiteral("Tavella-Update.zip"));
    folder.cdUp();
    paths.installation = folder.absolutePath();
    paths.program = folder.filePath(QStringLiteral("bin/Tavella"));
    return paths;
}

void InstallAndRestart(const UpdaterPaths& paths)
{
    // Without an archive nothing is installed or started.
    if (!QFile::exists(paths.archive)) return;
    const updater::InstallResult result =
        updater::InstallArchive(paths.archive.toStdString(), paths.installation.toStdString());
    // An archive that writes no files counts as not installed and is kept.
    if (!result.ok || result.filesWritten == 0) {
        qWarning() << "Update not installed:" << QString::fromStdString(result.reason);
        return;
    }
    // The archive is removed only after a successful install, so a failed one stays for the next
    // run.
    QFile::remove(paths.archive);
    // Started detached, with the root folder as its working directory, so the program outlives the
    // updater.
    if (QProcess::startDetached(paths.program, {}, QDir::rootPath())) {
        qDebug() << "Process started successfully:" << paths.program;
    } else {
        qWarning() << "Failed to start detached process:";
        qWarning() << "Attempted path:" << paths.program;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Never shown: the updater works without a visible window.
    UpdaterWindow window;
    const UpdaterPaths paths = PathsFrom(QCoreApplication::applicationDirPath());
    using std::chrono::seconds;
    // The absolute path is compared with the /proc exe links. If some process does not end, the
    // install is still tried.
    if (!updater::EndProgramProcesses(QFileInfo(paths.program).absoluteFilePath().toStdString(), ::getuid(),
                                      seconds(10), seconds(5)))
        qWarning() << "The program is still running:" << paths.program;
    // Runs once the event loop has started; quitting then lets exec return.
    QTimer::singleShot(100, &app, [&paths] {
        InstallAndRestart(paths);
        QCoreApplication::quit();
    });
    return app.exec();
}
