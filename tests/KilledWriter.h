#pragma once

#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Starts a process that opens a store with `open` and writes "save" without end, each time a value of
// `size` copies of one letter, and kills it once the first write is done: what it leaves behind was cut
// off in the middle of some write. `waitForDisk` false writes without waiting for the disk's flush.
inline testing::AssertionResult
KillAWriterMidWrite(const std::function<std::unique_ptr<engine::PrefsStore>(std::string& error)>& open,
                    size_t size, bool waitForDisk = true) {
    int ready[2];
    if (pipe(ready) != 0) return testing::AssertionFailure() << "no pipe";
    const pid_t child = fork();
    if (child < 0) return testing::AssertionFailure() << "no fork";
    if (child == 0) {
        close(ready[0]);
        std::string error;
        auto store = open(error);
        if (!store) _exit(2);
        for (int n = 0;; ++n) {
            const std::string value(size, static_cast<char>('a' + n % 26));
            if (!(waitForDisk ? store->Write("save", value) : store->WriteUnflushed("save", value))) _exit(3);
            if (n == 0 && write(ready[1], "x", 1) != 1) _exit(4);
        }
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!started) return testing::AssertionFailure() << "the writer did not start";
    if (!WIFSIGNALED(status)) return testing::AssertionFailure() << "the writer ended by itself";
    return testing::AssertionSuccess();
}
