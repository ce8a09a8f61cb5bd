#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <thread>

// A throw-away PostgreSQL server for the tests of this process: its own cluster in a temporary folder,
// reached only through a unix socket in that folder, stopped and removed when the process ends (and shut
// down by the kernel's parent-death signal should the process die first). Run as an unprivileged user
// when the tests run as root, since PostgreSQL refuses root.
class PostgresCluster {
  public:
    // The running cluster, started on first use; nullptr with `why` set when PostgreSQL is not installed
    // or does not start.
    static PostgresCluster* Shared(std::string& why);
    // True when the tests must not skip for want of PostgreSQL (CI=true).
    static bool Required();

    ~PostgresCluster();

    // A libpq URL of the cluster's database.
    std::string Url() const;
    // Empties the database (drops and recreates its public schema); false with `why` set on failure.
    bool Reset(std::string& why) const;

  private:
    PostgresCluster() = default;
    bool Start(std::string& why);

    std::string _folder;
    std::string _bin;
    uid_t _uid = 0;
    gid_t _gid = 0;
    pid_t _postgres = -1;
    int _log = -1;
    std::thread _drain;
};
