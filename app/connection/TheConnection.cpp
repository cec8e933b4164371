/*
 * Creates the shared connection manager on first use and answers the connected question through
 * it.
 */
#include "app/connection/TheConnection.h"

#include "app/shell/Instrument.h"
#include "platform/Folders.h"

ConnectionManager& TheConnection()
{
    static ConnectionManager manager(TheInstrument, platform::SettingsPath);
    return manager;
}

bool IsInstrumentConnected() { return TheConnection().IsInstrumentConnected(); }
