// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "form1.h"
#include "test_application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace pippanook {

namespace {

// The pictures are decoded as the game is built: at a start, an image
// plugin or a decoder library would be loading and paging in for nothing.
TEST(Form1Pictures, NeedNoImagePluginOrDecoderLibrary)
{
    const TestApplication app;
    {
        Form1 form([] { return 0.0f; });
        form.grab(); // paints every picture once
    }
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps.good());
    std::set<std::string> loaded;
    std::string line;
    while (std::getline(maps, line))
        for (const char *unwanted : {"/imageformats/", "libjpeg"})
            if (const auto at = line.find(unwanted); at != std::string::npos)
                loaded.insert(line.substr(at));
    EXPECT_TRUE(loaded.empty()) << "loaded: " << *loaded.begin();
}

} // namespace

} // namespace pippanook
