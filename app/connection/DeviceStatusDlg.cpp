/*
 * Builds a dialog with an instrument picture beside a grid of caption and value labels, one pair
 * for each kRows entry. It fills the values from the connected instrument's device information.
 * Each value label is named by its row id, so Value finds it by name instead of by a stored
 * pointer. Refresh runs at construction and again on every connection notification. When there is
 * no link or the read fails, the values are cleared and the generic picture is shown.
 */
#include "app/connection/DeviceStatusDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

#include "app/connection/ConnectionManager.h"
#include "app/connection/DialogButtons.h"
#include "app/connection/InstrumentPictures.h"
#include "app/connection/ResultCodeText.h"
#include "app/connection/WaitCursor.h"
#include "app/i18n/QtTranslate.h"
#include "app/shell/MessageBox.h"
#include "platform/CodePage.h"

namespace {

constexpr const char* kScope = "Instrument Status";
constexpr int kHandheldPicture = 179;
constexpr int kGenericPicture = 170;

struct Row {
    int id;
    const char* caption;
};
// Captions as the status page has always shown them.
constexpr Row kRows[] = {
    {1024, "Instrument Model:"}, {1034, "Terminal Version:"}, {1025, "Charge Status:"},
    {1026, "Voltage State:"},    {1029, "White Calibration:"}, {1030, "Black Calibration:"},
    {1031, "Total:"},            {1032, "Stored Samples:"},   {1033, "Stored Stansards:"},
};

// A fixed-size text field of the instrument, which need not end with a zero.
QString FieldText(const char* field, std::size_t size)
{
    // strnlen stops at the first zero or at size, so a full field without a terminator is read
    // within bounds; the bytes are then converted from GBK to UTF-8.
    return QString::fromStdString(platform::GbkToUtf8(std::string_view(field, strnlen(field, size))));
}

QString Calibration(bool done) { return TrQ(done ? "Calibrated" : "Uncalibrated"); }

}  // namespace

CDeviceStatusDlg::CDeviceStatusDlg(ConnectionManager& connection, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setWindowTitle(QString::fromUtf8(kScope));
    picture_ = new QLabel(this);
    // The picture label is named by its control id, like the value labels.
    picture_->setObjectName(QStringLiteral("1220"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFixedSize(175, 213);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setAutoFillBackground(true);
    QPalette backdrop = picture_->palette();
    backdrop.setColor(QPalette::Window, QColor(246, 248, 250));
    picture_->setPalette(backdrop);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int line = 0;
    // Grid rows follow the order of kRows, not the ids; the stretch row after the last one keeps
    // the rows packed at the top.
    for (const Row& row : kRows) {
        auto* caption = new QLabel(QString::fromUtf8(row.caption), this);
        auto* value = new QLabel(this);
        value->setObjectName(QString::number(row.id));
        value->setMinimumWidth(170);
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, line, 0, Qt::AlignRight);
        grid->addWidget(value, line, 1);
        ++line;
    }
    grid->setRowStretch(line, 1);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(picture_, 0, Qt::AlignTop);
    body->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    // Only OK is added, and it accepts the dialog.
    const DialogButtons buttons = AddDialogButtons(this, layout, false);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);

    // Translation runs once every label exists and before Refresh sets the values.
    TranslateWindow(this, kScope);
    Refresh();
}

// The label is searched for by object name on each call; an id not in kRows gives null.
QLabel* CDeviceStatusDlg::Value(int id) const { return findChild<QLabel*>(QString::number(id)); }

void CDeviceStatusDlg::ShowPicture(int id)
{
    pictureId_ = id;
    picture_->setPixmap(id == kHandheldPicture ? HandheldInstrumentPicture() : GenericInstrumentPicture());
}

void CDeviceStatusDlg::ClearValues()
{
    for (const Row& row : kRows) Value(row.id)->clear();
}

void CDeviceStatusDlg::Refresh()
{
    DeviceInfo info{};
    // Starting from a failure code lets one path handle both no link and a failed read; only a
    // failed read shows a message.
    ResultCode result = PV_INVALID_HANDLE;
    if (connection_.IsInstrumentConnected()) {
        WaitCursor wait;
        result = connection_.Instrument()->GetDeviceInfo(&info);
        if (result != PV_SUCCESS) ShowMessage(this, QString::fromStdString(ResultCodeText(result)));
    }
    if (result != PV_SUCCESS) {
        ClearValues();
        ShowPicture(kGenericPicture);
        return;
    }
    Value(1024)->setText(FieldText(info.model, sizeof info.model));
    Value(1034)->setText(FieldText(info.firmwareVersion, sizeof info.firmwareVersion));
    Value(1031)->setText(QString::asprintf("%d", info.capacity));
    Value(1033)->setText(QString::asprintf("%d", info.storedStandards));
    Value(1032)->setText(QString::asprintf("%d", info.storedSamples));
    Value(1029)->setText(Calibration(info.whiteCalibrated != 0));
    Value(1030)->setText(Calibration(info.blackCalibrated != 0));
    // The instrument reports neither; these are what its status page shows.
    Value(1025)->setText(TrQ("Charging"));
    Value(1026)->setText(TrQ("Normal"));
    const QString code = FieldText(info.modelCode, sizeof info.modelCode);
    // A model code containing "110" anywhere selects the handheld picture; any other code selects
    // the generic one.
    ShowPicture(code.contains(QStringLiteral("110")) ? kHandheldPicture : kGenericPicture);
}

void CDeviceStatusDlg::onConnectionNotify(bool) { Refresh(); }
