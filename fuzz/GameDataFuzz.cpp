#include "FuzzContent.h"

#include "core/ContentCheck.h"

// A game-data document through the checks the game runs at start, beside the shipped texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzContent& content = FuzzContent::Get();
    ValidateProblems problems;
    ContentCheck::Run(FuzzContent::Text(data, size), content.language, problems, "");
    return 0;
}
