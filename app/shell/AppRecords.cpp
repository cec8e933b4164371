/*
 * Hands out the single record store, created on first call.
 */
#include "app/shell/AppRecords.h"

records::RecordStore& AppRecords()
{
    static records::RecordStore store;
    return store;
}
