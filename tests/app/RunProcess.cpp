/*
 * Starts the game as a child process and turns its exit and printed text into a value tests can
 * compare. RunTumbledome points the child's stdout and stderr at two temporary files, waits for it
 * to end, then reads both back and deletes them. The other helpers supply argument lists, scratch
 * folders and reports that compare equal between runs.
 */
#include "RunProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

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

const std::vector<SampleRun>& SampleRuns() {
    static const std::vector<SampleRun> runs = {
        {"seed3", {"--seed", "3", "--matches", "1"}},
        {"stage2", {"--seed", "7", "--matches", "2", "--stage", "2"}},
        {"goals", {"--seed", "2", "--matches", "1", "--arena", TD_SOURCE_DIR "/assets/arena/goals.json"}},
    };
    return runs;
}

std::filesystem::path FreshTestDir(const std::string& name) {
    // The process id keeps test processes running side by side apart; the same name used twice in
    // one process gives the same folder, emptied again.
    auto dir = std::filesystem::temp_directory_path() / ("td-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

nlohmann::json ReportWithoutWallTime(const std::string& text) {
    return ReportWithoutWallTime(nlohmann::json::parse(text));
}

nlohmann::json ReportWithoutWallTime(nlohmann::json report) {
    report.erase("wallSeconds");
    return report;
}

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
        // Files, unlike pipes, never fill up and block the child while the parent only waits.
        dup2(outFd, 1);
        dup2(errFd, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(outFd);
    close(errFd);
    // A death by signal becomes 128 plus its number, so SIGSEGV (11) gives 139.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Slurp(outTemplate);
    result.err = Slurp(errTemplate);
    unlink(outTemplate);
    unlink(errTemplate);
    return result;
}

} // namespace AppTest
