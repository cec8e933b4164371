#pragma once
// The eleven colour-difference formulas. Index 1 is the standard, index 2 the
// sample; every component difference is sample minus standard. Each returns 0
// and writes dE, or returns -1 and leaves dE alone when a record is missing.
// A not-a-number difference (a plain hue term of a negative square) is written
// as it is; the verdicts treat it as a failure.
#include "records/FileNode.h"

namespace colour {

int DeltaE76(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);
int DeltaE1994(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);
// Hunter Lab of both records under the given illuminant code (0..10).
int DeltaEHunter(const T_FILE_NODE* standard, const T_FILE_NODE* sample, int illuminant,
                 float* dE);
// lightness weight l = 2 for CMC(2:1), 1 for CMC(1:1)
int DeltaECmc(const T_FILE_NODE* standard, const T_FILE_NODE* sample, double l, float* dE);
int DeltaEIso(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);
int DeltaEJpc79(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);
int DeltaEBfd(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);
int DeltaEFmc2(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);
int DeltaELuv1976(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);
int DeltaE2000(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE);

// CIEDE2000 (kL = kC = kH = 1) of two L*a*b* triples in double precision.
double Ciede2000(double L1, double a1, double b1, double L2, double a2, double b2);

}  // namespace colour
