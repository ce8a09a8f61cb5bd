/*
 * Runs fuzz bytes as a saved turn through the stored-document round trip.
 */
#include "StoredDocumentFuzz.h"

#include "map/TurnData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStoredDocument<TurnData>("turnData", data, size);
    return 0;
}
