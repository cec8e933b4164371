#pragma once
// The program's record lists, alive from start to exit.
#include "records/RecordStore.h"

records::RecordStore& AppRecords();
