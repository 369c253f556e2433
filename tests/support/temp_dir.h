// A test fixture that runs each test in a fresh temporary directory, for the
// code that reads and writes files by fixed names (book.dat), and leaves the
// book table unloaded before and after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "book/book.h"

inline void ForgetBook() {
    free(bookTable);
    bookTable = nullptr;
    bookLoaded = 0;
    bookSecondPath[0] = 0;
}

class InTempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        home = here;
        char pattern[] = "/tmp/quorn-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        ForgetBook();
    }
    void TearDown() override {
        ForgetBook();
        if (chdir(home.c_str()) != 0) ADD_FAILURE() << "cannot return to " << home;
        const std::string command = "rm -rf '" + dir + "'";
        if (system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
    }
    std::string dir, home;
};
