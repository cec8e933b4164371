/*
 * A dialog that lists BLE dongle ports, scans through the chosen one, and shows the instruments
 * found in a three-column table with the strongest signal selected. OnScan records the scanned
 * port and the port name the scan used, and notes when the scan closed the link. OnOK checks that
 * there are results, a valid row and a dongle, copies the pick into the public fields and accepts.
 * reject reconnects if a scan closed the link and emits connectionChanged. After OK,
 * ConnectPortName decides which port name to connect with.
 */
#include "app/connection/BleDeviceSelectDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/connection/DialogButtons.h"
#include "app/connection/PortNames.h"
#include "app/connection/ResultCodeText.h"
#include "app/connection/WaitCursor.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/shell/MessageBox.h"

namespace {

// Serves both as the window title and as the translation scope for every text here.
constexpr const char* kScope = "Select Bluetooth Device";

struct Column {
    const char* heading;
    int width;
    bool translated;
};
// The MAC heading stays untranslated. The widths are the least widths in pixels.
constexpr Column kColumns[3] = {{"BLE Name", 90, true}, {"MAC", 120, false}, {"Signal", 50, true}};

}  // namespace

CBleDeviceSelectDlg::CBleDeviceSelectDlg(ConnectionManager& connection, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setWindowTitle(QString::fromUtf8(kScope));
    dongles_ = new QComboBox(this);
    dongles_->setObjectName(QStringLiteral("1270"));
    dongles_->setMinimumWidth(120);
    scan_ = new QPushButton(QStringLiteral("Scan"), this);
    scan_->setObjectName(QStringLiteral("1272"));
    // Keeps a focused Scan button from becoming the button that Enter presses.
    scan_->setAutoDefault(false);
    devices_ = new QTableWidget(0, 3, this);
    devices_->setObjectName(QStringLiteral("1271"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("BLE Dongle:"), this));
    top->addWidget(dongles_, 1);
    top->addWidget(scan_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(devices_, 1);
    const DialogButtons buttons = AddDialogButtons(this, layout);
    connect(scan_, &QPushButton::clicked, this, &CBleDeviceSelectDlg::OnScan);
    connect(buttons.ok, &QPushButton::clicked, this, &CBleDeviceSelectDlg::OnOK);
    // A double-click selects the row first, so OK finds it selected.
    connect(devices_, &QTableWidget::cellDoubleClicked, this, &CBleDeviceSelectDlg::OnOK);

    TranslateWindow(this, kScope);
    SetUpColumns();
    FillDongles();
    resize(460, 320);
}

void CBleDeviceSelectDlg::SetUpColumns()
{
    devices_->setSelectionBehavior(QAbstractItemView::SelectRows);
    devices_->setSelectionMode(QAbstractItemView::SingleSelection);
    devices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    devices_->setShowGrid(true);
    devices_->verticalHeader()->hide();
    devices_->horizontalHeader()->setHighlightSections(false);
    const QFontMetrics metrics(devices_->horizontalHeader()->font());
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        const Column& c = kColumns[i];
        // Translated headings go through TrQ in this dialog's scope; the MAC heading is used as
        // written.
        const QString heading = c.translated ? TrQ(kScope, c.heading) : QString::fromUtf8(c.heading);
        devices_->setHorizontalHeaderItem(i, new QTableWidgetItem(heading));
        // The widths of the column set, widened where a heading would not fit.
        const int width = std::max(c.width, metrics.horizontalAdvance(heading) + 24);
        devices_->setColumnWidth(i, width);
        total += width;
    }
    // Spare width goes to the names.
    devices_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The least size covers the widths of all three columns as set above.
    devices_->setMinimumSize(total + 4, 180);
    // Each row is the font height plus 10 pixels tall.
    devices_->verticalHeader()->setDefaultSectionSize(devices_->fontMetrics().height() + 10);
}

void CBleDeviceSelectDlg::FillDongles()
{
    // Each entry carries its port number as data and shows it as "COM" plus the number.
    for (int port : connection_.ListBleDonglePorts()) dongles_->addItem(QStringLiteral("COM%1").arg(port), port);
    // With a saved port of 5 that is listed, COM5 is selected. A saved port of 0, or one not
    // listed, falls back to the first entry; with no ports, the index stays -1.
    int index = connection_.BleDonglePort() > 0 ? dongles_->findData(connection_.BleDonglePort()) : -1;
    if (index < 0 && dongles_->count() > 0) index = 0;
    dongles_->setCurrentIndex(index);
}

void CBleDeviceSelectDlg::OnScan()
{
    if (dongles_->currentIndex() < 0) {
        ShowTrMessage(this, "Please select a BLE dongle port");
        return;
    }
    const int port = dongles_->currentData().toInt();
    // Both fields are set to the scanned port. OnOK later compares them to see whether the dongle
    // was changed after the scan.
    chosenDonglePort = port;
    scannedDonglePort = port;
    ConnectionManager::ScanOutcome outcome;
    {
        WaitCursor wait;
        outcome = connection_.ScanBleDevices(port);
    }
    // The flag is set here and cleared only in reject, which uses it to restore the link.
    if (outcome.closedConnection) closedForScan = true;
    // On failure the message names the port, e.g. the result text followed by "(COM3)" on a new
    // line. The earlier results and table stay as they were.
    if (outcome.result != PV_SUCCESS) {
        const std::string text = ResultCodeText(outcome.result);
        ShowMessage(this, QString::fromStdString(i18n::trf("%s\n(COM%d)", text.c_str(), port)));
        return;
    }
    scannedPortName = outcome.portName;
    scanResults = std::move(outcome.slaves);
    ShowResults();
    if (scanResults.empty()) ShowTrMessage(this, "No BLE instrument found");
}

void CBleDeviceSelectDlg::ShowResults()
{
    // Clearing the rows first drops the old items before the new rows are filled in.
    devices_->setRowCount(0);
    devices_->setRowCount(static_cast<int>(scanResults.size()));
    for (int row = 0; row < devices_->rowCount(); ++row) {
        const auto& slave = scanResults[static_cast<std::size_t>(row)];
        devices_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(slave.name)));
        devices_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(slave.address)));
        auto* signal = new QTableWidgetItem(QString::asprintf("%d", slave.rssi));
        signal->setTextAlignment(Qt::AlignCenter);
        devices_->setItem(row, 2, signal);
    }
    // Long addresses stay readable; the set width is the least.
    const int width = devices_->columnWidth(1);
    // The column is fitted to its contents, then widened by 8 pixels but never below its earlier
    // width.
    devices_->resizeColumnToContents(1);
    devices_->setColumnWidth(1, std::max(width, devices_->columnWidth(1) + 8));
    // The instrument with the strongest signal is most likely the one at hand.
    const auto strongest = std::max_element(scanResults.begin(), scanResults.end(),
                                            [](const auto& a, const auto& b) { return a.rssi < b.rssi; });
    // With no results, max_element returns end and no row is selected.
    if (strongest != scanResults.end()) devices_->selectRow(static_cast<int>(strongest - scanResults.begin()));
}

void CBleDeviceSelectDlg::OnOK()
{
    if (scanResults.empty()) {
        ShowTrMessage(this, "Please scan and select a BLE instrument");
        return;
    }
    const QList<QTableWidgetSelectionRange> ranges = devices_->selectedRanges();
    if (ranges.isEmpty()) {
        ShowTrMessage(this, "Please select a BLE instrument");
        return;
    }
    // The selection allows a single row only, so the first range's top row is the pick.
    const int row = ranges.front().topRow();
    if (row < 0 || static_cast<std::size_t>(row) >= scanResults.size()) {
        ShowTrMessage(this, "Invalid selection");
        return;
    }
    if (dongles_->currentIndex() < 0) {
        ShowTrMessage(this, "Please select a BLE dongle port");
        return;
    }
    chosenDonglePort = dongles_->currentData().toInt();
    donglePortText = ComName(chosenDonglePort);
    // If the dongle was changed after the scan, the scanned name is dropped, so ConnectPortName
    // falls back to the chosen port's own name.
    if (chosenDonglePort != scannedDonglePort) scannedPortName.clear();
    chosenAddress = scanResults[static_cast<std::size_t>(row)].address;
    chosenName = scanResults[static_cast<std::size_t>(row)].name;
    instrumentChosen = true;
    accept();
}

void CBleDeviceSelectDlg::reject()
{
    // Only runs after a scan closed the link. It auto connects if that is enabled, then reports
    // was as true with the link as it is now.
    if (closedForScan) {
        closedForScan = false;
        bool now = false;
        {
            WaitCursor wait;
            if (connection_.AutoConnectEnabled()) connection_.AutoConnect();
            now = connection_.IsInstrumentConnected();
        }
        emit connectionChanged(true, now);
    }
    QDialog::reject();
}

std::string CBleDeviceSelectDlg::ConnectPortName() const
{
    // After scanning COM3 and keeping COM3, the name the scan used is returned; any other case
    // gives PortDeviceName of the chosen port.
    if (!scannedPortName.empty() && chosenDonglePort == scannedDonglePort) return scannedPortName;
    return PortDeviceName(chosenDonglePort);
}
