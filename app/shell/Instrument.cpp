/*
 * Holds the shared instrument pointer, null until SetTheInstrument stores one.
 */
#include "app/shell/Instrument.h"

namespace {
Pelvar* g_instrument = nullptr;
}

Pelvar* TheInstrument() { return g_instrument; }
void SetTheInstrument(Pelvar* instrument) { g_instrument = instrument; }
