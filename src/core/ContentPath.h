#pragma once

#include "core/Parsed.h"

#include <string>

// Where the shipped content/ and assets/ folders live: the folder set by SetDataDir, else the
// environment variable SOULSTAIR_DATA, else <prefix>/share/soulstair beside an installed program's
// <prefix>/bin, else the folder chosen at build time.
class ContentPath {
public:
    static std::string DataDir();
    // Overrides the folder for this process; an empty folder returns to the default.
    static void SetDataDir(const std::string& folder);

    // content/<file>, e.g. Content("gamedata.json").
    static std::string Content(const std::string& file);
    // assets/<address>, e.g. Asset("Icons/Souls/soul_3.png").
    static std::string Asset(const std::string& address);

    // The whole text of a file; the error names the file and why it could not be read.
    static Parsed<std::string> ReadText(const std::string& path);
};
