/*
 * Runs the executable as a child process and brings back its exit status and what it printed. The
 * child's standard output and error go into two temporary files, which the parent reads only after
 * the child has ended, so long output cannot fill a pipe and block both sides.
 */
#include "RunProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace AppTest {

std::string TumbledomePath() {
    const char* path = std::getenv("TD_TUMBLEDOME");
    return path ? path : TD_BINARY_DIR "/app/tumbledome";
}

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

ProcessResult RunTumbledome(const std::vector<std::string>& args) {
    char outTemplate[] = "/tmp/td-out-XXXXXX";
    char errTemplate[] = "/tmp/td-err-XXXXXX";
    const int outFd = mkstemp(outTemplate);
    const int errFd = mkstemp(errTemplate);
    ProcessResult result;
    const std::string exe = TumbledomePath();
    const pid_t pid = fork();
    if (pid == 0) {
        // The assets the tests use, given explicitly: the build may live anywhere. A test
        // that passes --assets itself still wins over this.
        setenv("TUMBLEDOME_ASSETS", TD_SOURCE_DIR "/assets", 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only when execv failed; _exit ends the forked copy without running the test
        // process's own exit handlers.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(outFd);
    close(errFd);
    // A normal exit code passes through unchanged. A child killed by signal 11 gives 128 + 11 =
    // 139, so a crash never reads as success.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Slurp(outTemplate);
    result.err = Slurp(errTemplate);
    unlink(outTemplate);
    unlink(errTemplate);
    return result;
}

} // namespace AppTest
