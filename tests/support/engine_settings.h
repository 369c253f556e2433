// A test fixture that puts the engine settings the search reads into a known
// state for each test and gives the earlier values back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "commands/flags.h"

class EngineSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFlags = EngineFlags;
        savedDepth = searchDepth;
        savedTime = searchTime;
        savedSide = computerSide;
        EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
        searchDepth = 0;
        searchTime = 5.0f;
    }
    void TearDown() override {
        EngineFlags = savedFlags;
        searchDepth = savedDepth;
        searchTime = savedTime;
        computerSide = savedSide;
    }

  private:
    int32_t savedFlags = 0;
    int savedDepth = 0;
    float savedTime = 0;
    int savedSide = 0;
};
