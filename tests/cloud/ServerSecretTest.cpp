/*
 * Checks where the server's secret comes from: the environment variable when it is set, otherwise
 * a file, which is made if missing. The fixture clears the variable first, so that a secret
 * exported in the shell running the tests cannot hide the file's handling.
 */
#include "TempFolder.h"
#include "cloud/ServerSecret.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Keeps SOULSTAIR_CLOUD_SECRET as it was around a test.
class ServerSecretTest : public testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string before unsetenv, which may invalidate the pointer. An empty `kept`
        // means the variable was not set, which differs from set to nothing.
        if (const char* set = std::getenv(cloud::ServerSecret::variable)) kept = set;
        unsetenv(cloud::ServerSecret::variable);
    }
    void TearDown() override {
        if (kept)
            setenv(cloud::ServerSecret::variable, kept->c_str(), 1);
        else
            unsetenv(cloud::ServerSecret::variable);
    }
    std::optional<std::string> kept;
    TempFolder folder;
    std::string error;
};

TEST_F(ServerSecretTest, AMissingFileIsMadeWithAFreshSecretOnlyItsOwnerMayRead) {
    // The folder `deep` is not there yet, so Load has to make it as well as the file.
    const std::string file = folder / "deep/cloud.secret";
    const auto first = cloud::ServerSecret::Load(file, error);
    ASSERT_TRUE(first) << error;
    EXPECT_GE(first->size(), cloud::ServerSecret::minCharacters);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(cloud::ServerSecret::Load(file, error), first) << "the same secret each start";
    TempFolder other;
    EXPECT_NE(cloud::ServerSecret::Load(other / "cloud.secret", error), first) << "each deployment its own";
}

TEST_F(ServerSecretTest, TheEnvironmentComesFirstAndTooShortOrReadableSecretsAreRefused) {
    setenv(cloud::ServerSecret::variable, "from-the-environment-and-long-enough-to-sign", 1);
    EXPECT_EQ(cloud::ServerSecret::Load(folder / "cloud.secret", error),
              std::optional<std::string>("from-the-environment-and-long-enough-to-sign"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cloud.secret"));
    setenv(cloud::ServerSecret::variable, "short", 1);
    EXPECT_FALSE(cloud::ServerSecret::Load(folder / "cloud.secret", error));
    EXPECT_THAT(error, testing::HasSubstr("shorter than 32"));
    unsetenv(cloud::ServerSecret::variable);

    // Forty characters pass the minimum of 32, so the file's mode is the only reason left to
    // refuse it. The newline must not become part of the secret, as the last check on this file
    // shows.
    const std::string readable = folder.Write("readable.secret", std::string(40, 'k') + "\n");
    chmod(readable.c_str(), 0644);
    EXPECT_FALSE(cloud::ServerSecret::Load(readable, error));
    EXPECT_THAT(error, testing::HasSubstr("chmod 600"));
    chmod(readable.c_str(), 0600);
    EXPECT_EQ(cloud::ServerSecret::Load(readable, error), std::optional<std::string>(std::string(40, 'k')));
    const std::string tiny = folder.Write("tiny.secret", "abc");
    // With the mode in order, only the length of 3 can cause the refusal.
    chmod(tiny.c_str(), 0600);
    EXPECT_FALSE(cloud::ServerSecret::Load(tiny, error));
}

} // namespace
