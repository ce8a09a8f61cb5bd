#include "FuzzContent.h"

#include "core/ContentCheck.h"
#include "core/LanguageManager.h"

// A language document read as the game reads it and checked against the shipped game data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzContent& content = FuzzContent::Get();
    LanguageManager::FromJson(FuzzContent::Text(data, size));
    ValidateProblems problems;
    ContentCheck::Run(content.gameData, FuzzContent::Text(data, size), problems, "");
    return 0;
}
