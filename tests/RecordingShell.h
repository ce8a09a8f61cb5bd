#pragma once

#include "engine/Shell.h"

#include <string>
#include <vector>

// Stands in for the system's browser and window: records the pages asked for and the quits, and makes
// itself the shell's backend while it lives.
class RecordingShell : public engine::ShellBackend {
  public:
    RecordingShell() { engine::Shell::SetBackend(this); }
    ~RecordingShell() override { engine::Shell::SetBackend(nullptr); }
    RecordingShell(const RecordingShell&) = delete;
    RecordingShell& operator=(const RecordingShell&) = delete;

    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    void Quit() override { ++quits; }

    std::vector<std::string> opened;
    int quits = 0;
};
