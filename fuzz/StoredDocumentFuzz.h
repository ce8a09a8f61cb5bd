#pragma once

#include "FuzzContent.h"

#include "core/RecordWriter.h"
#include "core/StoredRecord.h"

#include <cstdlib>

// A stored document of type T read as the game reads it at start: it is used or set aside, never a crash; a
// document that is used writes back to text that reads back to the same text.
template <class T> void FuzzStoredDocument(const char* key, const uint8_t* data, size_t size) {
    const FuzzContent& content = FuzzContent::Get();
    engine::Prefs::UseMemory();
    const std::string text(FuzzContent::Text(data, size));
    const std::optional<T> read = StoredRecord::Read<T>(key, text, content.config);
    if (!read) return;
    const std::string written = RecordWriter::ToText(*read);
    const std::optional<T> again = StoredRecord::Read<T>(key, written, content.config);
    if (!again || RecordWriter::ToText(*again) != written) std::abort();
}
