#pragma once
// The one instrument object of the program: created by the main window, shared
// by every dialog, null before the main window exists and after it is gone.
class Pelvar;

Pelvar* TheInstrument();
void SetTheInstrument(Pelvar* instrument);
