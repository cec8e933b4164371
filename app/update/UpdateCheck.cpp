/*
 * Drives the update dialogue from the window's thread. The publish request and then the download
 * each run on a worker thread behind a modal QProgressDialog, while the window thread waits in the
 * dialog's event loop. The worker ends that loop through a queued call, and cancel is an atomic
 * flag shared with the network code. The steps run in a fixed order: ask, compare versions, test
 * that the installation can be written, ask the user, download, check the archive again, launch
 * the script. The first step that fails or is declined ends the dialogue with its outcome.
 */
#include "app/update/UpdateCheck.h"

#include <unistd.h>

#include <QProgressDialog>

#include <atomic>
#include <filesystem>
#include <thread>

#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/shell/MessageBox.h"
#include "app/update/HttpsClient.h"
#include "app/update/InstallLayout.h"
#include "app/update/PublishProtocol.h"
#include "app/update/SafeZip.h"
#include "app/update/SelfUpdate.h"
#include "app/update/TavellaVersion.h"

namespace update {
namespace {

constexpr const char* kScope = "About Tavella";

QString ErrorText(const UpdateError& error)
{
    const char* source = UpdateErrorSource(error);
    // Only an HTTP status with a non-zero detail is formatted, so code 6 with detail 404 reads
    // "HTTP error (status 404)"; every other error gets its plain translated text.
    if (error.code == kHttpStatus && error.detail != 0)
        return QString::fromStdString(i18n::TrFormat(kScope, source, error.detail));
    return TrQ(kScope, source);
}

void Warn(QWidget* owner, const char* what, const UpdateError& error)
{
    ShowMessage(owner, TrQ(kScope, what) + QLatin1Char('\n') + ErrorText(error), MsgButtons::Ok, MsgIcon::Warning);
}

// Runs work on its own thread behind a modal progress window; closing the
// window sets cancel and waits for the work to notice.
template <typename Work>
void RunWithProgress(QProgressDialog& dialog, std::atomic<bool>& cancel, Work work)
{
    // The dialog is modal for the whole application, so the user cannot act elsewhere while the
    // worker runs.
    dialog.setWindowModality(Qt::ApplicationModal);
    // Without these two settings, reaching the maximum value would hide or reset the dialog before
    // the worker ends; it closes only through done or cancel.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setCancelButtonText(TrQ("Cancel"));
    QObject::connect(&dialog, &QProgressDialog::canceled, [&cancel] { cancel = true; });
    // The worker captures by reference; the join below keeps dialog, cancel and work alive until
    // the worker ends.
    std::thread worker([&] {
        work();
        // The call is queued, so done runs on the dialog's thread and ends exec; the worker never
        // touches the widget directly.
        QMetaObject::invokeMethod(&dialog, [&dialog] { dialog.done(QDialog::Accepted); }, Qt::QueuedConnection);
    });
    dialog.exec();
    worker.join();
}

QString NewVersionText(const UpdateContext& context, const UpdateInfo& info)
{
    QString text = QString::fromStdString(i18n::TrFormat(kScope, "A new version is available:\n%s -> %s",
                                                         context.localVersion.c_str(), info.version.c_str()));
    if (!info.title.empty()) text += QLatin1Char('\n') + QString::fromStdString(info.title);
    return text;
}

PublishResult AskService(QWidget* owner, const UpdateContext& context)
{
    // A maximum of 0 shows a busy indicator, since the request has no progress to report.
    QProgressDialog dialog(TrQ(kScope, "Checking for updates..."), QString(), 0, 0, owner);
    dialog.setWindowTitle(QStringLiteral("Tavella"));
    std::atomic<bool> cancel{false};
    PublishResult result;
    RunWithProgress(dialog, cancel,
                    [&] { result = RequestLatestVersion(context.settings, context.localVersion, &cancel); });
    // A cancel counts even when the request finished in the meantime, and the answer is then
    // dropped.
    if (cancel) result.error.cancelled = true;
    return result;
}

UpdateError Download(QWidget* owner, const UpdateContext& context, const UpdateInfo& info, const std::string& archive)
{
    const bool counted = info.fileSize > 0;
    // A percentage scale is used only when the answer gave a file size; otherwise the dialog shows
    // a busy indicator.
    QProgressDialog dialog(TrQ(kScope, "Downloading update..."), QString(), 0, counted ? 100 : 0, owner);
    dialog.setWindowTitle(QStringLiteral("Tavella"));
    std::atomic<bool> cancel{false};
    std::atomic<int> shown{-1};
    const DownloadProgress progress = [&](std::int64_t written) {
        const int percent = ProgressPercent(written, info.fileSize);
        // A negative value posts nothing; exchange posts an update only when the percentage
        // differs from the last one posted.
        if (percent < 0 || shown.exchange(percent) == percent) return;
        QMetaObject::invokeMethod(&dialog, [&dialog, percent] {
            dialog.setValue(percent);
            dialog.setWindowTitle(QString::asprintf("%d%%", percent));
        }, Qt::QueuedConnection);
    };
    UpdateError error;
    RunWithProgress(dialog, cancel, [&] { error = DownloadUpdate(context.settings, info, archive, progress, &cancel); });
    // A cancelled download without another error loses its partial archive; an error that came
    // along with the cancel is still reported.
    if (cancel && error.code == 0) {
        std::error_code ec;
        std::filesystem::remove(archive, ec);
        error.cancelled = true;
    }
    return error;
}

}  // namespace

UpdateContext ProgramUpdateContext()
{
    UpdateContext context;
    context.settings = ProgramUpdateSettings();
    context.localVersion = kTavellaVersion;
    context.programPath = ProgramPath();
    context.installRoot = InstallRootOf(context.programPath);
    context.stateFolder = UpdateStateFolder();
    // This is the process the update script waits for.
    context.pid = ::getpid();
    return context;
}

CheckOutcome CheckForUpdates(QWidget* owner, const UpdateContext& context)
{
    const PublishResult answer = AskService(owner, context);
    if (answer.error.cancelled) return CheckOutcome::Cancelled;
    if (answer.error.code != 0) {
        Warn(owner, "Failed to check for updates.", answer.error);
        return CheckOutcome::Failed;
    }
    const UpdateInfo& info = answer.info;
    // Anything but a strictly newer published version counts as up to date.
    if (CompareVersions(info.version, context.localVersion) != 1) {
        ShowScopedMessage(owner, kScope, "You already have the latest version.", MsgButtons::Ok, MsgIcon::Information);
        return CheckOutcome::UpToDate;
    }
    if (!InstallationWritable(context.installRoot)) {
        ShowMessage(owner, NewVersionText(context, info) + QStringLiteral("\n\n") +
                               TrQ(kScope, "This installation cannot be changed by Tavella. Please update it "
                                           "with the system's package manager."),
                    MsgButtons::Ok, MsgIcon::Information);
        return CheckOutcome::ManagedInstallation;
    }
    if (ShowMessage(owner, NewVersionText(context, info), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return CheckOutcome::Declined;

    std::error_code ec;
    std::filesystem::create_directories(UpdateFolder(context.installRoot), ec);
    const std::string archive = ArchivePath(context.installRoot);
    const UpdateError downloaded = Download(owner, context, info, archive);
    if (downloaded.cancelled) return CheckOutcome::Cancelled;
    if (downloaded.code != 0) {
        Warn(owner, "Failed to download update.", downloaded);
        return CheckOutcome::Failed;
    }
    UpdateError launch;
    // The archive is checked again against the announced size, which counts only when it is above
    // 0.
    const ZipReport check = CheckUpdateArchive(archive, info.fileSize);
    if (!check.ok) {
        AppendUpdateLog(context.stateFolder, "archive refused: " + check.reason);
        launch.code = kInvalidPackage;
    } else if (!LaunchZipSelfUpdate({archive, info.version, context.programPath, context.installRoot,
                                     context.stateFolder, context.pid, context.waitSeconds})) {
        launch.code = kLaunchFailed;
    }
    if (launch.code != 0) {
        Warn(owner, "Failed to launch updater.", launch);
        return CheckOutcome::Failed;
    }
    // Quitting lets the script, which waits for pid, go on; it happens only after a successful
    // launch.
    if (context.quit) context.quit();
    return CheckOutcome::Launched;
}

}  // namespace update
