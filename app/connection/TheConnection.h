#pragma once
// The program's one connection manager, over the main window's instrument object
// and the settings file of the user.
#include "app/connection/ConnectionManager.h"

ConnectionManager& TheConnection();
// The instrument object exists and its port is open. Every dialog that needs the
// instrument asks this first.
bool IsInstrumentConnected();
