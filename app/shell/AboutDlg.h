#pragma once
#include <QDialog>

#include <optional>

#include "app/update/TavellaVersion.h"
#include "app/update/UpdateCheck.h"

class QLabel;
class QPushButton;

// The About box: program name and version, and the update check.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    static constexpr const char* kVersion = update::kTavellaVersion;
    QLabel* VersionLabel() const { return version_; }
    QPushButton* CheckButton() const { return check_; }
    // Tests point the check at their own server and installation.
    void SetUpdateContext(update::UpdateContext context) { context_ = std::move(context); }
    update::CheckOutcome LastCheck() const { return lastCheck_; }

private:
    void CheckForUpdates();

    QLabel* version_;
    QPushButton* check_;
    std::optional<update::UpdateContext> context_;
    update::CheckOutcome lastCheck_ = update::CheckOutcome::Cancelled;
};
