// The program with a data folder it cannot save in: a window plays on and says so, a headless run
// refuses to start, and a disk that fills during a shift keeps the shift's cash for the report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/secure_store.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "support/read_only_path.hpp"
#include "support/test_engine.hpp"

namespace {

std::string program_path() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "taxishift").string();
}

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// The program in a child process, fed through its standard input. It draws offscreen when it
// opens a window, and ignores the file size signal, as a program on a full disk never gets one.
class Running {
 public:
  explicit Running(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    // Close-on-exec, so that a second program never holds this one's input open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
      signal(SIGXFSZ, SIG_IGN);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      std::vector<char*> argv;
      const std::string program = program_path();
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      std::_Exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    input_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  ~Running() {
    for (int fd : {input_, out_, err_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  pid_t pid() const { return pid_; }
  void write(const std::string& text) const {
    if (::write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE() << "write";
  }
  Finished finish() {
    ::close(input_);
    input_ = -1;
    while (out_ >= 0 || err_ >= 0) {
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) break;
      if (fds[0].revents && !read_some(out_, finished_.out)) out_ = closed(out_);
      if (fds[1].revents && !read_some(err_, finished_.err)) err_ = closed(err_);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    finished_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return finished_;
  }

 private:
  static bool read_some(int fd, std::string& into) {
    char chunk[4096];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) return false;
    into.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
  static int closed(int fd) {
    ::close(fd);
    return -1;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int out_ = -1;
  int err_ = -1;
  Finished finished_;
};

Finished run(const std::vector<std::string>& args, const std::string& script = "") {
  Running program(args);
  program.write(script);
  return program.finish();
}

// Stores the player's progress in the folder with the stores of this process.
void store_progress(const std::string& dir, int cash) {
  platform::Log::set_stderr_enabled(false);
  ASSERT_TRUE(platform::Prefs::open(dir));
  ASSERT_TRUE(foundation::SecureStore::Init());
  ASSERT_TRUE(platform::SecurePrefs::SetInt("Cash", cash));
  platform::Prefs::close();
  platform::Log::set_stderr_enabled(true);
}

int stored_cash(const std::string& dir) {
  platform::Log::set_stderr_enabled(false);
  platform::Prefs::open(dir);
  foundation::SecureStore::Init();
  const int cash = platform::SecurePrefs::GetInt("Cash", -1);
  platform::Prefs::close();
  platform::Log::set_stderr_enabled(true);
  return cash;
}

// Read through a connection of its own while the program runs, as an outside reader would.
int stored_steer_mode(const std::string& dir) {
  sqlite3* db = nullptr;
  int mode = 0;
  if (sqlite3_open_v2(platform::Prefs::database_path(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM plain_prefs WHERE key = 'SteerMode'", -1, &query, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
      mode = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return mode;
}

long long report_number(const std::string& report, const std::string& field) {
  const std::string key = "\"" + field + "\": ";
  const std::size_t at = report.find(key);
  return at == std::string::npos ? -1 : std::stoll(report.substr(at + key.size()));
}

// A first shift from the steering choice to driving away, with the line on screen.
constexpr const char* kFirstShift =
    "frames 30\n"
    "expect-active FirstSelectSteerPanel 1\n"
    "tap SteerChoice_button\n"
    "expect-active FirstSelectSteerPanel 0\n"
    "pref-expect plain int SteerMode 2\n"
    "tap FirstDiaglog_okay\n"
    "expect-active UnsavedProgressNotice_Box 1\n"
    "expect-text UnsavedProgressNotice_Text Progress is not being saved\n"
    "key E tap   # the engine\n"
    "seconds 2\n"
    "key W down\n"
    "seconds 3\n"
    "expect-speed Vehicles/Car0 1 40\n";

TEST(SavedStateProgram, AWindowPlaysOnAndSaysProgressIsNotSavedWhenTheFolderCannotBeUsed) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("a-file")) << "not a folder";
  std::filesystem::create_directories(dir.file("db-is-a-folder/prefs.db"));
  std::filesystem::create_directories(dir.file("read-only"));
  store_progress(dir.file("read-only"), 495);
  testing_support::ReadOnlyPath read_only(dir.file("read-only"));

  struct Case {
    const char* name;
    std::string data_dir;
    std::string script;
  };
  const Case cases[] = {
      {"the data folder is a file", dir.file("a-file"), kFirstShift},
      {"prefs.db is a folder", dir.file("db-is-a-folder"), kFirstShift},
      {"a read-only folder", dir.file("read-only"), std::string("pref-expect secure int Cash 495\n") + kFirstShift},
  };
  // The three runs draw at once, each in its own process.
  std::vector<std::unique_ptr<Running>> runs;
  for (const Case& c : cases) {
    if (c.data_dir == dir.file("read-only") && !read_only.ok()) continue;
    runs.push_back(std::make_unique<Running>(std::vector<std::string>{"--scene", "PlayScenes", "--size", "400x240",
                                                                      "--script", "-", "--data-dir", c.data_dir}));
    runs.back()->write(c.script);
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Finished f = runs[i]->finish();
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.err.find("progress is not being saved"), std::string::npos) << "the log says it too";
  }
  if (!read_only.ok()) GTEST_SKIP() << "the read-only case did not run: " << read_only.how();
}

TEST(SavedStateProgram, AHeadlessRunRefusesADataFolderItCannotSaveIn) {
  testing_support::TempDir dir;
  std::ofstream(dir.file("a-file")) << "not a folder";
  const Finished refused = run({"--headless", "--frames", "10", "--data-dir", dir.file("a-file")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("taxishift: progress cannot be saved: no data folder: " + dir.file("a-file")),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(run({"--headless", "--frames", "10", "--data-dir", dir.file("fine")}).status, 0);
}

// The disk fills once the shift has begun: every set fails from then on, yet the cash the shift
// earns is kept and reported, and the run ends saying that it was not saved. A file size limit of
// 0 set on the running program stands in for the full disk; the program reads its script from
// this test, so the shift waits until the limit is in place.
TEST(SavedStateProgram, ADiskFillingDuringAShiftKeepsItsCashInMemory) {
  testing_support::TempDir dir;
  store_progress(dir.path(), 495);
  Running program({"--headless", "--scene", "PlayScenes", "--autopilot", "--seed", "7", "--report", "json", "--script",
                   "-", "--data-dir", dir.path()});
  program.write("frames 60\n");
  // The autopilot's steering choice on disk: the shift has begun.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (stored_steer_mode(dir.path()) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(stored_steer_mode(dir.path()), 0) << "no steering choice was saved";
  const rlimit full{0, RLIM_INFINITY};
  ASSERT_EQ(prlimit(program.pid(), RLIMIT_FSIZE, &full, nullptr), 0);
  program.write("seconds 200\n");
  const Finished f = program.finish();

  EXPECT_EQ(f.status, 1);
  EXPECT_NE(f.err.find("taxishift: progress was not saved"), std::string::npos) << f.err;
  ASSERT_GE(report_number(f.out, "customers"), 1) << f.out;
  EXPECT_GT(report_number(f.out, "cash"), 495) << "the fares of the shift are in the report: " << f.out;
  EXPECT_EQ(stored_cash(dir.path()), 495) << "the disk kept what it had";
}

}  // namespace
