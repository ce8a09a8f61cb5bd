/*
 * Puts fuzzer bytes through the stored-document round trip as MapData.
 */
#include "StoredDocumentFuzz.h"

#include "map/MapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStoredDocument<MapData>("mapData", data, size);
    return 0;
}
