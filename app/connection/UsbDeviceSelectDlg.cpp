/*
 * Offers a list of USB instrument ports and keeps the COM number the user confirms. The first
 * selection is the open port if it is listed, then the stored USB port, then the first entry. OK
 * refuses an empty or non-positive choice with a message and leaves the dialog open.
 */
#include "app/connection/UsbDeviceSelectDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/connection/ConnectionManager.h"
#include "app/connection/DialogButtons.h"
#include "app/i18n/QtTranslate.h"
#include "app/shell/MessageBox.h"

CUsbDeviceSelectDlg::CUsbDeviceSelectDlg(ConnectionManager& connection, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setWindowTitle(QStringLiteral("Select USB Device"));
    ports_ = new QComboBox(this);
    ports_->setObjectName(QStringLiteral("1269"));
    ports_->setMinimumWidth(160);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Serial Port:"), ports_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    const DialogButtons buttons = AddDialogButtons(this, layout);
    connect(buttons.ok, &QPushButton::clicked, this, &CUsbDeviceSelectDlg::OnOK);

    TranslateWindow(this, "Select USB Device");
    FillPorts();
}

void CUsbDeviceSelectDlg::FillPorts()
{
    for (int port : connection_.ListUsbInstrumentPorts()) ports_->addItem(QStringLiteral("COM%1").arg(port), port);
    Pelvar* instrument = connection_.Instrument();
    const int open = instrument && instrument->IsOpen() ? instrument->GetPort() : 0;
    int index = open > 0 ? ports_->findData(open) : -1;
    // Example: the open port is COM3 but is not listed, and stored port 5 is the second item, so
    // the index becomes 1.
    if (index < 0 && connection_.UsbPort() > 0) index = ports_->findData(connection_.UsbPort());
    if (index < 0 && ports_->count() > 0) index = 0;
    ports_->setCurrentIndex(index);
}

void CUsbDeviceSelectDlg::OnOK()
{
    if (ports_->currentIndex() < 0) {
        ShowTrMessage(this, "Please select a serial port");
        return;
    }
    const int port = ports_->currentData().toInt();
    // Item data that does not convert to a number reads as 0 and is refused here.
    if (port <= 0) {
        ShowTrMessage(this, "Invalid serial port selection");
        return;
    }
    chosenPort_ = port;
    accept();
}
