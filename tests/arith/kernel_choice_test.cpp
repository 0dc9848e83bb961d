// The program's arithmetic chooses its kernel set from the CPU alone: a
// variable that tests and benchmarks use to pick a set changes nothing in it
// and makes it write nothing. Each case runs in a fresh child process, as
// the set is chosen once per process.

#include "arith/lanes.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ChildResult {
    std::string kernels; // the name of the set in use, as the child wrote it
    std::string stderrText;
    int status = -1;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

// In a fresh process with the variable set (or unset for nullptr): the name
// of the set the arithmetic uses, and what it wrote to stderr.
ChildResult ChooseInChild(const char* value) {
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        if (value == nullptr) {
            unsetenv("RUNDREIM_ARITH_KERNEL");
        } else {
            setenv("RUNDREIM_ARITH_KERNEL", value, 1);
        }
        const std::string name = lanes::Kernels().name;
        const bool written =
            write(out[1], name.data(), name.size()) == static_cast<ssize_t>(name.size());
        _exit(written ? 0 : 1);
    }
    close(out[1]);
    close(err[1]);
    ChildResult result;
    result.kernels = ReadAll(out[0]);
    result.stderrText = ReadAll(err[0]);
    close(out[0]);
    close(err[0]);
    waitpid(child, &result.status, 0);
    return result;
}

std::string Best() {
    for (const auto* set :
         {&lanes::Avx512Kernels(), &lanes::Avx2Kernels(), &lanes::BaselineKernels()}) {
        if (lanes::Runs(*set)) {
            return set->name;
        }
    }
    return "";
}

TEST(ArithKernels, theProgramTakesTheBestSetWhateverTheEnvironmentSays) {
    const std::string best = Best();
    ASSERT_FALSE(best.empty());
    for (const char* value :
         {static_cast<const char*>(nullptr), "", "baseline", "avx2", "avx512", "no-such-set"}) {
        const ChildResult result = ChooseInChild(value);
        const std::string shown = value == nullptr ? "(unset)" : value;
        EXPECT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0) << shown;
        EXPECT_EQ(result.kernels, best) << "RUNDREIM_ARITH_KERNEL=" << shown;
        EXPECT_EQ(result.stderrText, "") << "RUNDREIM_ARITH_KERNEL=" << shown;
    }
}

} // namespace
