// A test fixture that puts the engine settings the search reads into a known
// state for each test and gives the earlier values back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "engine/flags.h"
#include "engine/search.h"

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
        // The clocks, the controls and the limits start empty for every test.
        suddenDeath = tcMoves = 0;
        tcIncrement = 0;
        tcMinutes = 0;
        timeLeft[0] = timeLeft[1] = 0;
        movesToGo[0] = movesToGo[1] = 0;
        clockFromInterface = 0;
        depthLimit = 0;
        searchNodeLimit = 0;
        moveTimeLimit = 0;
        timeSource = SystemTime;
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
