#pragma once
#include <QMainWindow>

// The updater's empty main window, with the object names and size it has always had.
class UpdaterWindow : public QMainWindow {
public:
    UpdaterWindow();
};
