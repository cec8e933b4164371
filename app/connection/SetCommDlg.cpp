/*
 * Builds a dialog of five lists, and only the serial port list can be changed. Each list is found
 * later by its numeric control id, which is stored as its object name. OK leaves the link alone
 * when nothing is chosen, when there is no instrument object, or when the chosen port is already
 * open. Otherwise it closes the old link and opens the chosen port under a wait cursor. A failure
 * is shown in a message, and the dialog closes in every case.
 */
#include "app/connection/SetCommDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/connection/ConnectionManager.h"
#include "app/connection/DialogButtons.h"
#include "app/connection/ResultCodeText.h"
#include "app/connection/WaitCursor.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/shell/MessageBox.h"

namespace {

constexpr const char* kScope = "Communicaton Parameters";

void Fill(QComboBox* list, std::initializer_list<const char*> items, const char* shown)
{
    for (const char* item : items) list->addItem(QString::fromUtf8(item));
    list->setCurrentIndex(list->findText(QString::fromUtf8(shown)));
}

}  // namespace

CSetCommDlg::CSetCommDlg(ConnectionManager& connection, QWidget* parent) : QDialog(parent), connection_(connection)
{
    setWindowTitle(QString::fromUtf8(kScope));
    auto* form = new QFormLayout;
    // Only the port list (id 1016) is enabled; the other four show line settings that cannot be
    // changed.
    QComboBox* ports = AddList(form, 1016, "Serial Port:", true);
    QComboBox* baud = AddList(form, 1012, "Baud Rate:", false);
    QComboBox* parity = AddList(form, 1013, "Parity Bit:", false);
    QComboBox* dataBits = AddList(form, 1014, "Data Bit:", false);
    QComboBox* stopBits = AddList(form, 1015, "Stop Bit:", false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const DialogButtons buttons = AddDialogButtons(this, layout);
    connect(buttons.ok, &QPushButton::clicked, this, &CSetCommDlg::OnOK);

    // Words are translated with the window; numbers and port names are added after.
    Fill(parity, {"None", "Odd", "Even", "Mark", "Space"}, "None");
    TranslateWindow(this, kScope);
    Fill(baud, {"9600", "38400", "57600", "115200"}, "115200");
    Fill(stopBits, {"1", "1.5", "2"}, "1");
    Fill(dataBits, {"8", "7", "6"}, "8");

    // Each item keeps its COM number as data, so OK reads the choice back as a number rather than
    // as text.
    for (int port : connection_.ListUsbInstrumentPorts()) ports->addItem(QStringLiteral("COM%1").arg(port), port);
    Pelvar* instrument = connection_.Instrument();
    const int open = instrument && instrument->IsOpen() ? instrument->GetPort() : 0;
    // When nothing is open, or the open port is not listed, no item is selected, and OK then
    // changes nothing.
    ports->setCurrentIndex(open > 0 ? ports->findData(open) : -1);
}

QComboBox* CSetCommDlg::AddList(QFormLayout* form, int id, const char* caption, bool enabled)
{
    auto* list = new QComboBox(this);
    // Storing the id as the object name lets List find this list again by id.
    list->setObjectName(QString::number(id));
    list->setEnabled(enabled);
    list->setMinimumWidth(140);
    form->addRow(QString::fromUtf8(caption), list);
    return list;
}

QComboBox* CSetCommDlg::List(int id) const { return findChild<QComboBox*>(QString::number(id)); }

void CSetCommDlg::OnOK()
{
    QComboBox* ports = List(1016);
    Pelvar* instrument = connection_.Instrument();
    // Nothing chosen (no instrument port listed): nothing to change.
    if (ports->currentIndex() < 0 || !instrument) {
        accept();
        return;
    }
    const int port = ports->currentData().toInt();
    if (instrument->IsOpen() && instrument->GetPort() == port) {
        accept();
        return;
    }
    ResultCode result;
    {
        WaitCursor wait;
        // The old link is closed before the new port is tried, so a failed open leaves the
        // instrument closed rather than on its old port.
        if (instrument->IsOpen()) instrument->CloseDevice();
        result = instrument->OpenDevice(port);
    }
    if (result != PV_SUCCESS) {
        const std::string text = ResultCodeText(result);
        ShowMessage(this, QString::fromStdString(i18n::trf("Connect device failed: %s", text.c_str())));
    }
    accept();
}
