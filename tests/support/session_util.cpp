/*
 * Runs console commands inside the test process, from a throwaway working directory. RunLine
 * passes the text through the global inputstr and returns what parse_input printed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "commands/dispatch.h"
#include "engine/host.h"
#include "records/pgn_file.h"
#include "session.h"

ScratchDirectory::ScratchDirectory() {
    char pattern[] = "/tmp/quorn-test-XXXXXX";
    // mkdtemp writes the final name into the array, so the pattern cannot be a literal.
    const char *made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path = made ? made : "/tmp";
    char cwd[4096];
    previous = getcwd(cwd, sizeof cwd) ? cwd : "/";
    EXPECT_EQ(chdir(path.c_str()), 0);
}

ScratchDirectory::~ScratchDirectory() {
    if (chdir(previous.c_str()) != 0) perror("chdir");
    const std::string command = "rm -rf '" + path + "'";
    // When mkdtemp failed, path is plain /tmp; the prefix check keeps that from being deleted.
    if (path.rfind("/tmp/quorn-test-", 0) == 0 && system(command.c_str()) != 0) perror("rm");
}

LineOutput RunLine(const std::string &line) {
    // A line longer than inputstr is cut, not overrun.
    snprintf(inputstr, sizeof inputstr, "%s", line.c_str());
    lastComment[0] = 0;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    LineOutput r;
    r.result = parse_input();
    fflush(stdout);
    fflush(stderr);
    r.err = ::testing::internal::GetCapturedStderr();
    r.out = ::testing::internal::GetCapturedStdout();
    return r;
}

bool FileExists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

namespace {
time_t FixedClock() { return 1772884800; }  // 2026-03-07 12:00 UTC
}  // namespace

void UseFixedDate() {
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new TZ before a date is formatted.
    tzset();
    pgnDateClock = FixedClock;
}
