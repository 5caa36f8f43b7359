// A shot's findings file holds one finding a line, which the gallery counts and sheets.
#include "engine/drive/DriveLook.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brindle;

TEST(DriveLook, AFindingOnATwoLineTextStaysOneLine) {
    const DriveLook::Finding finding{"spill", "Dialog/Ribbon/Title", "\"Level 9\nHard\" runs past its 500 x 80 box"};
    const std::string line = finding.Line();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 0);
    EXPECT_EQ(line, "spill Dialog/Ribbon/Title: \"Level 9\\nHard\" runs past its 500 x 80 box");
}
