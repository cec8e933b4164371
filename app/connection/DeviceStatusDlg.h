#pragma once
// "Instrument Status": what the connected instrument reports about itself.
#include <QDialog>

class ConnectionManager;
class QLabel;

class CDeviceStatusDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDeviceStatusDlg(ConnectionManager& connection, QWidget* parent = nullptr);

    // Reads the device information again and shows it.
    void Refresh();
    // The value label with this control id (1024 ... 1034), or null.
    QLabel* Value(int id) const;
    // Which picture is shown: 179 (the handheld 110 series) or 170.
    int PictureId() const { return pictureId_; }

public slots:
    // Message 0x800 from the main window.
    void onConnectionNotify(bool connected);

private:
    void ClearValues();
    void ShowPicture(int id);

    ConnectionManager& connection_;
    QLabel* picture_;
    int pictureId_ = 0;
};
