/*
 * Creates the library's one concrete instrument object; any exception during construction yields
 * null instead.
 */
#include "instrument/api/Pelvar.h"

#include "instrument/protocol/ColorimeterCom.h"

Pelvar::~Pelvar() = default;

Pelvar* Pelvar::Create() {
    try {
        return new pelvar::ColorimeterCom();
    } catch (...) {
        return nullptr;
    }
}

void Pelvar::Release(Pelvar* p) { delete p; }
