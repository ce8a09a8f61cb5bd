/*
 * Starts one private PostgreSQL server for the test process and takes it down again. Shared()
 * makes a single attempt, in which Start() finds the binaries, makes a folder, runs initdb to its
 * end through RunAs(), then forks the server and reads its log from a pipe until it accepts
 * connections. From then on a thread drains that pipe, and Url() and Reset() reach the server
 * through the socket in the folder. The destructor depends on its order: server first, then the
 * thread, the pipe and the folder.
 */
#include "cloud/PostgresCluster.h"

#include <libpq-fe.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The bin folder of the newest installed PostgreSQL server, or "".
std::string FindBin() {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "postgres"))
            found.push_back(entry.path() / "bin");
    if (found.empty()) return "";
    // Versions are compared as numbers, since as text "9" would sort after "16". The paths end in
    // /bin, so the version is the parent's name: 16 for /usr/lib/postgresql/16/bin.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
    });
    return found.back().string();
}

// In a forked child: become the cluster's user and run `args`, with stderr to `errFd` when given.
[[noreturn]] void Exec(uid_t uid, gid_t gid, const std::vector<std::string>& args, int errFd,
                       bool dieWithParent) {
    // The group goes first: once setuid has given up root, setgid would be refused.
    if (getuid() == 0 && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
    // Set after setuid, because the kernel clears this setting when a process changes its user or
    // group.
    if (dieWithParent) prctl(PR_SET_PDEATHSIG, SIGQUIT);
    if (errFd >= 0) {
        // Copies made by dup2 do not inherit close-on-exec, so these two stay open in the new
        // program while `errFd` itself closes.
        dup2(errFd, STDERR_FILENO);
        dup2(errFd, STDOUT_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Messages in English, whatever the tests' locale: startup is recognised by its words.
    char* env[] = {const_cast<char*>("LC_ALL=C"), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    // Returns only on failure, which the parent then sees as exit code 127.
    execve(argv[0], argv.data(), env);
    _exit(127);
}

int RunAs(uid_t uid, gid_t gid, const std::vector<std::string>& args, int errFd) {
    const pid_t pid = fork();
    if (pid == 0) Exec(uid, gid, args, errFd, false);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit code (0 to 255) can be.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

bool PostgresCluster::Required() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

PostgresCluster* PostgresCluster::Shared(std::string& why) {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string failure;
    static bool tried = false;
    // A failed start is remembered too: later calls return nullptr with the same reason instead of
    // running initdb again.
    if (!tried) {
        tried = true;
        std::unique_ptr<PostgresCluster> c(new PostgresCluster());
        // On success the static owns the server until the process exits; otherwise `c` is
        // destroyed here and its destructor clears up what Start() had made.
        if (c->Start(failure)) cluster = std::move(c);
    }
    why = failure;
    return cluster.get();
}

bool PostgresCluster::Start(std::string& why) {
    _bin = FindBin();
    if (_bin.empty()) {
        why = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb; scripts/setup installs it)";
        return false;
    }
    std::string pattern = (fs::temp_directory_path() / "soulstair-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "cannot make a temporary folder";
        return false;
    }
    _folder = pattern;
    _uid = getuid();
    _gid = getgid();
    if (_uid == 0) {
        const passwd* user = getpwnam("postgres");
        if (!user) user = getpwnam("nobody");
        if (!user) {
            why = "running as root and there is no user postgres or nobody to run PostgreSQL as";
            return false;
        }
        _uid = user->pw_uid;
        _gid = user->pw_gid;
        // mkdtemp gives the folder to its creator alone, so without this the other user could not
        // write there.
        if (chown(_folder.c_str(), _uid, _gid) != 0) {
            why = "cannot hand the temporary folder to the PostgreSQL user";
            return false;
        }
    }
    const std::string data = _folder + "/data";
    const int initLog = ::open((_folder + "/initdb.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const int rc = RunAs(
        _uid, _gid,
        {_bin + "/initdb", "-D", data, "-U", "soulstair", "--auth=trust", "-E", "UTF8", "--no-locale", "-N"},
        initLog);
    ::close(initLog);
    if (rc != 0) {
        why = "initdb failed (exit " + std::to_string(rc) + "), see " + _folder + "/initdb.log";
        return false;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    _postgres = fork();
    if (_postgres == 0) {
        ::close(pipeFds[0]);
        // An empty listen_addresses turns TCP off and -k puts the socket in the folder. With
        // logging_collector off the log stays on stderr, which is the pipe read below.
        Exec(_uid, _gid,
             {_bin + "/postgres", "-D", data, "-k", _folder, "-c", "listen_addresses=", "-c", "fsync=off",
              "-c", "max_connections=300", "-c", "logging_collector=off"},
             pipeFds[1], true);
    }
    ::close(pipeFds[1]);
    _log = pipeFds[0];
    // The server says when it is ready; until then its log is read line by line.
    std::string seen;
    char buffer[512];
    ssize_t n;
    // The text is collected because one read may end in the middle of the phrase. A read of 0
    // means that the server has exited, and `seen` then holds its log for the error message.
    while (seen.find("ready to accept connections") == std::string::npos &&
           (n = ::read(_log, buffer, sizeof buffer)) > 0)
        seen.append(buffer, static_cast<size_t>(n));
    if (seen.find("ready to accept connections") == std::string::npos) {
        why = "PostgreSQL did not start: " + seen;
        return false;
    }
    // Keep reading so that the server never blocks on a full pipe.
    _drain = std::thread([fd = _log] {
        char sink[4096];
        while (::read(fd, sink, sizeof sink) > 0) {
        }
    });
    return true;
}

PostgresCluster::~PostgresCluster() {
    // The check matters: with the initial -1, kill would signal every process it may reach.
    if (_postgres > 0) {
        kill(_postgres, SIGINT); // fast shutdown: ends sessions, writes nothing more
        waitpid(_postgres, nullptr, 0);
    }
    // The thread leaves its loop once the server's end of the pipe is closed, so it is joined
    // after the server has gone and before `_log` is closed under it.
    if (_drain.joinable()) _drain.join();
    if (_log >= 0) ::close(_log);
    std::error_code ec;
    if (!_folder.empty()) fs::remove_all(_folder, ec);
}

std::string PostgresCluster::Url() const {
    // A host that begins with a slash is taken by libpq as the folder of the unix socket.
    return "postgresql:///postgres?host=" + _folder + "&user=soulstair";
}

bool PostgresCluster::Reset(std::string& why) const {
    PGconn* conn = PQconnectdb(Url().c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        // Both statements sent in one PQexec form one transaction, so a failure cannot leave the
        // database without its schema.
        PGresult* result = PQexec(conn, "DROP SCHEMA public CASCADE; CREATE SCHEMA public;");
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    // The message belongs to the connection and must be copied before PQfinish frees it, which is
    // due even when connecting failed.
    if (!ok) why = PQerrorMessage(conn);
    PQfinish(conn);
    return ok;
}
