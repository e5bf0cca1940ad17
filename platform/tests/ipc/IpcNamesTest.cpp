#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/ipc/IpcNames.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TestEnvironment.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST(IpcNames, NamespaceComesFromTheEnvironment) {
  const std::string user = "u" + std::to_string(::getuid());
  struct Case {
    std::optional<std::string> env;
    std::string ns;
  };
  const Case cases[] = {{"bench7", "bench7"}, {"", user}, {std::nullopt, user}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ns);
    ScopedEnv env("KORVANE_IPC_NAMESPACE", c.env);
    EXPECT_EQ(ipcNamespace(), c.ns);
    EXPECT_EQ(sharedMemoryName("KR_SharedWeight2"), "/korvane." + c.ns + ".KR_SharedWeight2");
  }
}

TEST(IpcNames, ObjectsLiveInAPrivateRuntimeFolder) {
  fs::path xdg = korvane::test::makeTempDir("xdg");
  ScopedEnv runtime("XDG_RUNTIME_DIR", xdg.string());
  ScopedEnv ns("KORVANE_IPC_NAMESPACE", "names");
  mode_t mask = ::umask(0);  // the folder is private whatever the umask
  fs::path dir = runtimeDir();
  ::umask(mask);
  EXPECT_EQ(dir, xdg / "korvane-names");
  EXPECT_EQ(modeOf(dir), 0700u);
  EXPECT_EQ(pipeSocketPath("\\\\.\\Pipe\\Korvane"), dir / "pipe.Korvane");
  EXPECT_EQ(pipeSocketPath("Nuntiar"), dir / "pipe.Nuntiar");
  EXPECT_EQ(messageSocketPath(4242), dir / "msg.4242");
  EXPECT_EQ(runtimeFile("Scrivo.lock"), dir / "Scrivo.lock");
}

TEST(IpcNames, WithoutXdgRuntimeTheFolderIsInTmp) {
  ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
  std::string ns = "fallback" + std::to_string(::getpid());
  ScopedEnv nsEnv("KORVANE_IPC_NAMESPACE", ns);
  fs::path dir = runtimeDir();
  EXPECT_EQ(dir, fs::path("/tmp") / ("korvane-" + std::to_string(::getuid()) + "-" + ns));
  EXPECT_EQ(modeOf(dir), 0700u);
  fs::remove(dir);
}

TEST(IpcNames, FolderOpenToOthersOrNotOursIsRefused) {
  fs::path xdg = korvane::test::makeTempDir("xdg");
  ScopedEnv runtime("XDG_RUNTIME_DIR", xdg.string());
  ScopedEnv ns("KORVANE_IPC_NAMESPACE", "planted");
  fs::path dir = xdg / "korvane-planted";

  fs::create_directory(dir);
  ::chmod(dir.c_str(), 0770);
  EXPECT_THROW(runtimeDir(), std::runtime_error);
  EXPECT_EQ(modeOf(dir), 0770u);  // left for the owner to look at
  fs::remove(dir);

  fs::path elsewhere = korvane::test::makeTempDir("elsewhere");
  fs::create_directory_symlink(elsewhere, dir);
  EXPECT_THROW(runtimeDir(), std::runtime_error);
  fs::remove(dir);

  if (::geteuid() == 0) {
    fs::create_directory(dir, elsewhere);
    ::chmod(dir.c_str(), 0700);
    ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
    EXPECT_THROW(runtimeDir(), std::runtime_error);
  }
}

}  // namespace
}  // namespace platform
