#pragma once
// The two pictures of the instrument status: the handheld 110 series (165 x 203)
// and the other models (150 x 150), painted rather than shipped as files.
#include <QPixmap>

QPixmap HandheldInstrumentPicture();  // models whose code contains "110"
QPixmap GenericInstrumentPicture();
