// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "form1.h"
#include "picture.h"
#include "test_application.h"

#include <QResource>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>

namespace pippanook {

namespace {

const char *const BuiltIn[] = {":/pictures/hole.bmp", ":/pictures/squirrel.jpg", ":/pictures/squirrel-icon.png",
                               ":/pictures/squirrel@2x.png", ":/pictures/squirrel@3x.png"};

class BuiltInPicture : public testing::TestWithParam<const char *> {};

// Unpacking a compressed resource is work at every start, for a few bytes saved.
TEST_P(BuiltInPicture, IsStoredUncompressed)
{
    const QResource resource(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(resource.isValid());
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
}

TEST_P(BuiltInPicture, ReadsWithItsFormatNamed)
{
    QString error;
    EXPECT_FALSE(readPicture(QString::fromLatin1(GetParam()), error).isNull()) << qPrintable(error);
}

INSTANTIATE_TEST_SUITE_P(Resources, BuiltInPicture, testing::ValuesIn(BuiltIn),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = QString::fromLatin1(info.param).section(u'/', -1).toStdString();
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Asked to guess a format, or given one only a plugin reads, Qt's image
// reader loads the image plugins installed: a cost at every start.
TEST(Form1Pictures, LoadNoImagePlugin)
{
    const TestApplication app;
    {
        Form1 form([] { return 0.0f; });
        form.grab(); // paints every picture once
        for (const char *resource : BuiltIn) {
            QString error;
            readPicture(QString::fromLatin1(resource), error);
        }
    }
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps.good());
    std::set<std::string> plugins;
    std::string line;
    while (std::getline(maps, line))
        if (const auto at = line.find("/imageformats/"); at != std::string::npos)
            plugins.insert(line.substr(at + 1));
    EXPECT_TRUE(plugins.empty()) << "loaded: " << *plugins.begin();
}

} // namespace

} // namespace pippanook
