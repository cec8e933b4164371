#pragma once
// Flat exports of the instrument library. A handle is a Pelvar pointer returned by
// PV_OpenDevice or PV_OpenDeviceByBleDongle. Every function taking a handle returns
// PV_INVALID_HANDLE (4) for a null handle, except PV_GetPort (0) and PV_CloseDevice
// (does nothing).
#include "instrument/api/Pelvar.h"

extern "C" {

PELVAR_API Pelvar* PV_OpenDevice(int port);
PELVAR_API Pelvar* PV_OpenDeviceByBleDongle(const char16_t* donglePort, const char16_t* address);
// Closes the port and destroys the object.
PELVAR_API void PV_CloseDevice(Pelvar* handle);
PELVAR_API int PV_GetPort(Pelvar* handle);
PELVAR_API ResultCode PV_GetDeviceInfo(Pelvar* handle, DeviceInfo* info);
PELVAR_API ResultCode PV_SetMeasureParameters(Pelvar* handle, MeasureParameters* params);
PELVAR_API ResultCode PV_GetMeasureParameters(Pelvar* handle, MeasureParameters* params);
PELVAR_API ResultCode PV_SetChromaticParameters(Pelvar* handle, ChromaticParameters* params);
PELVAR_API ResultCode PV_GetChromaticParameters(Pelvar* handle, ChromaticParameters* params);
PELVAR_API ResultCode PV_Calibrate(Pelvar* handle, uint8_t type, CalibrationData* data);
// Always measures with kind 0 (standard).
PELVAR_API ResultCode PV_Measure(Pelvar* handle, MeasureResult* result);
PELVAR_API ResultCode PV_TransferData(Pelvar* handle, TransferRequest* request);
PELVAR_API ResultCode PV_DeleteData(Pelvar* handle, uint8_t kind, uint16_t number);
PELVAR_API ResultCode PV_WriteStandardToInstrument(Pelvar* handle, InstrumentRecord* record);
PELVAR_API ResultCode PV_SetDateTime(Pelvar* handle, int year, int month, int day, int hour, int minute);
PELVAR_API ResultCode PV_SetCompanyName(Pelvar* handle, uint8_t line, const char16_t* name);
PELVAR_API ResultCode PV_GetCompanyName(Pelvar* handle, uint8_t line, char16_t* buffer);
PELVAR_API ResultCode PV_SetCalibrationCoefficient(Pelvar* handle, const uint32_t* values);
PELVAR_API ResultCode PV_GetCalibrationCoefficient(Pelvar* handle, uint32_t* values);
PELVAR_API int PV_FindNextDevicePort(int after);
PELVAR_API int PV_FindNextBleDonglePort(int after);
// On success *slaves is null (nothing found) or a block of BleSlaveInfo ended by an
// all-zero element, to be freed with PV_Free.
PELVAR_API ResultCode PV_ScanBleSlaves(const char16_t* donglePort, BleSlaveInfo** slaves);
PELVAR_API void PV_Free(void* block);

}  // extern "C"
