// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "form1.h"

#include <QTest>

#include <fstream>
#include <set>
#include <string>

namespace pippanook {

// The pictures are decoded as the game is built: at a start, an image
// plugin or a decoder library would be loading and paging in for nothing.
class PluginFreeTest : public QObject {
    Q_OBJECT

private slots:
    void needsNoImagePluginOrDecoderLibrary()
    {
        {
            Form1 form([] { return 0.0f; });
            form.grab(); // paints every picture once
        }
        std::ifstream maps("/proc/self/maps");
        QVERIFY(maps.good());
        std::set<std::string> loaded;
        std::string line;
        while (std::getline(maps, line))
            for (const char *unwanted : {"/imageformats/", "libjpeg"})
                if (const auto at = line.find(unwanted); at != std::string::npos)
                    loaded.insert(line.substr(at));
        QVERIFY2(loaded.empty(), loaded.empty() ? "" : ("loaded: " + *loaded.begin()).c_str());
    }
};

} // namespace pippanook

QTEST_MAIN(pippanook::PluginFreeTest)
#include "plugin_free_test.moc"
