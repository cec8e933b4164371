#pragma once
// Typed reads of the settings and the writes made from instrument data. The
// illuminant, aperture and specular names are those of colour/CodeTables.h.
#include <string>
#include <string_view>

struct MeasureParamSettings {
    int mainIlluminant = -1;  // index into the illuminant names, -1 when not found
    int referenceLight1 = -1;
    int referenceLight2 = -1;
    int aperture = -1;        // index into the aperture names
    int specular = -1;        // 0 SCI, 1 SCE
};

struct ChromaticSettings {
    int colorSystem = 0;  // 0 "CIE L*a*b* C*h*" ... 3 "Hunter Lab"
    int formula = 0;      // index into the colour difference formulas
    double tolerance = 0;
};

MeasureParamSettings ReadMeasureParamSettings();
ChromaticSettings ReadChromaticSettings();

// What the instrument reports about itself, as stored in the settings.
struct DeviceInfoValues {
    std::string modelName;
    int capacity = 0;
    int storedStandards = 0;
    int storedSamples = 0;
    bool whiteCalibrated = false;
    bool blackCalibrated = false;
};
struct MeasureParamValues {
    int mainIlluminant = 0;
    int referenceLight1 = 0;
    int referenceLight2 = 0;
    int aperture = 0;
    int specular = 0;
};

void StoreDeviceInfo(const DeviceInfoValues& info);
void StoreMeasureParams(const MeasureParamValues& params);
void StoreChromaticSettings(int colorSystem, int formula, double tolerance);

struct DeviceInfo;
struct MeasureParameters;
// The same writes from the records the instrument returns.
void StoreDeviceInfo(const DeviceInfo& info);
void StoreMeasureParams(const MeasureParameters& params);
