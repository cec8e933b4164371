#pragma once
// Pieces the chromaticity index and opacity windows share: their "Arial" text
// with a Chinese fallback, and buttons named by their command ids.
#include <QFont>

class QPushButton;
class QWidget;

// "Arial" at a height in pixels, weight 400, then the CJK families so Chinese
// captions still render.
QFont ArialFont(int pixelHeight);

// A button that never takes Enter for itself, named id for tests and translators.
QPushButton* MakeButton(QWidget* parent, const char* id, const char* text);
