/*
 * Puts fuzzer bytes through the stored-document round trip as PlayerData.
 */
#include "StoredDocumentFuzz.h"

#include "progression/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStoredDocument<PlayerData>("playerData", data, size);
    return 0;
}
