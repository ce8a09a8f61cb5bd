#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// A `soulstair-cloud serve` process (with `extra` options) on a free loopback port, stopped with SIGTERM as
// an operator would.
class ServiceProcess {
  public:
    explicit ServiceProcess(const std::string& db, const std::vector<std::string>& extra = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {SOULSTAIR_CLOUD, "serve", "--listen", "127.0.0.1:0", "--db", db};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The processes of one deployment share one secret, given as an operator would.
        std::string secret = "SOULSTAIR_CLOUD_SECRET=a-test-deployment-secret-of-40-characters";
        std::vector<char*> env = {secret.data()};
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(nullptr);
        if (posix_spawn(&_pid, SOULSTAIR_CLOUD, &actions, nullptr, argv.data(), env.data()) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // "soulstair-cloud: listening on 127.0.0.1:PORT" once it serves.
        FILE* lines = fdopen(out[0], "r");
        char line[256];
        if (lines && fgets(line, sizeof line, lines)) {
            const std::string text = line;
            const auto colon = text.rfind(':');
            if (text.find("listening on") != std::string::npos && colon != std::string::npos)
                _port = std::atoi(text.c_str() + colon + 1);
        }
        if (lines) fclose(lines);
    }
    ~ServiceProcess() { Stop(); }

    int port() const { return _port; }
    // SIGTERM, then the exit status (0 for a clean stop); -1 when it was not running.
    int Stop() {
        if (_pid <= 0) return -1;
        kill(_pid, SIGTERM);
        return Reap();
    }
    // SIGTERM, then the exit status if it exits within `ms`; otherwise it is killed and -2 returned.
    int StopWithin(int ms) {
        if (_pid <= 0) return -1;
        const int exited = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
        kill(_pid, SIGTERM);
        pollfd p{exited, POLLIN, 0};
        const bool inTime = exited >= 0 && poll(&p, 1, ms) == 1;
        if (exited >= 0) close(exited);
        if (inTime) return Reap();
        kill(_pid, SIGKILL);
        Reap();
        return -2;
    }

  private:
    int Reap() {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t _pid = -1;
    int _port = 0;
};
