#pragma once
// A dialog kept for the life of the main window is translated again at every
// opening: its labels, buttons and group boxes first get back the English texts
// they were built with, so the language in force now is the one shown.
class QWidget;

// The first call remembers the texts; every later call puts them back.
void RestoreWindowTexts(QWidget* window);
