#pragma once

#include "Command.h"

#include <string>
#include <vector>

// Holds a command's arguments against its usage line: every "--name" must be one the line names, and one
// the line gives a value (`--seed S`) must have it. Empty when they hold; else what is wrong. Arguments
// after a bare "--" are the command's own.
std::string UsageProblem(const Command& command, const std::vector<std::string>& args);
