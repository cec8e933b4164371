#pragma once
// The 72-byte measurement record, exactly as it lies in the data files.
#include <bit>
#include <cstddef>
#include <cstdint>

struct T_FILE_NODE {
    char name[16];        // NUL-terminated, code page 936 bytes, at most 15
    char note[16];        // NUL-terminated; "not" for a record measured on the PC
    int32_t number;       // sequence number
    uint8_t day;          // 1..31, 0 when the clock could not be read
    uint8_t month;        // 1..12
    uint16_t year;        // full year
    uint8_t second;       // 255 when the clock could not be read
    uint8_t minute;
    uint8_t hour;
    uint8_t reserved1;
    float L;
    float a;
    float b;
    float C;
    float h;              // hue angle in degrees
    uint8_t illuminant;   // 0..10, 255 = no match
    uint8_t aperture;     // 0..3, 255 = no match
    uint8_t specular;     // 0 SCI, 1 SCE, 255 = no match
    uint8_t reserved2[5];
};

static_assert(sizeof(T_FILE_NODE) == 72, "T_FILE_NODE must stay 72 bytes");
static_assert(offsetof(T_FILE_NODE, note) == 16);
static_assert(offsetof(T_FILE_NODE, number) == 32);
static_assert(offsetof(T_FILE_NODE, day) == 36);
static_assert(offsetof(T_FILE_NODE, month) == 37);
static_assert(offsetof(T_FILE_NODE, year) == 38);
static_assert(offsetof(T_FILE_NODE, second) == 40);
static_assert(offsetof(T_FILE_NODE, minute) == 41);
static_assert(offsetof(T_FILE_NODE, hour) == 42);
static_assert(offsetof(T_FILE_NODE, L) == 44);
static_assert(offsetof(T_FILE_NODE, h) == 60);
static_assert(offsetof(T_FILE_NODE, illuminant) == 64);
static_assert(offsetof(T_FILE_NODE, aperture) == 65);
static_assert(offsetof(T_FILE_NODE, specular) == 66);
// The files are little-endian; so is every machine this builds for.
static_assert(std::endian::native == std::endian::little);
