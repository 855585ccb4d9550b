// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

// The font set-up made before the application: Qt lists only the game's
// families where one is installed, and every font otherwise, as fontconfig's
// standard configuration, loaded on its own, says.

#include "appearance.h"
#include "game_fonts.h"
#include "scripted_form1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace pippanook {

namespace {

// Every family name of each font installed, the first one first.
QList<QStringList> installedFonts()
{
    // Loads fontconfig's standard configuration on its own, so the expected list does not depend
    // on any configuration the process was given. Each unique_ptr pairs a fontconfig object with
    // its destroy function.
    const std::unique_ptr<FcConfig, void (*)(FcConfig *)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    // An empty pattern matches every font, and the object set asks for the family property alone.
    const std::unique_ptr<FcPattern, void (*)(FcPattern *)> any(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, void (*)(FcObjectSet *)> family(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                       FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, void (*)(FcFontSet *)> fonts(FcFontList(config.get(), any.get(), family.get()),
                                                                  FcFontSetDestroy);
    QList<QStringList> names;
    // When FcFontList returns null, the fonts check leaves the list empty, and the first test then
    // fails on that.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        QStringList font;
        FcChar8 *name = nullptr;
        // A font may carry several family names. FcPatternGetString stops matching past the last
        // index k. The pattern owns each string, so it is copied into a QString before the set is
        // freed.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k)
            font.append(QString::fromUtf8(reinterpret_cast<const char *>(name)));
        names.append(font);
    }
    return names;
}

bool isGameFamily(const QString &family)
{
    // Compares without regard to case, so a family differing from a GameFamilies entry only in
    // case still counts as the game's.
    return std::any_of(GameFamilies.begin(), GameFamilies.end(),
                       [&](const char *name) { return family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; });
}

bool ofGameFamily(const QStringList &font)
{
    return std::any_of(font.begin(), font.end(), isGameFamily);
}

// Qt's own names for fontconfig's generic families.
const QSet<QString> Generic{QStringLiteral("Serif"), QStringLiteral("Sans Serif"), QStringLiteral("Monospace")};

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheGameFamiliesOrEveryFont();
    void drawsInTheFirstInstalledGameFamily();
};

void FontsTest::listsTheGameFamiliesOrEveryFont()
{
    const QList<QStringList> installed = installedFonts();
    QVERIFY2(!installed.isEmpty(), "fontconfig's standard configuration finds no fonts");
    QList<QStringList> shown;
    // The expected list holds the fonts that carry any game family name, or, when none does, every
    // installed font.
    std::copy_if(installed.begin(), installed.end(), std::back_inserter(shown), ofGameFamily);
    if (shown.isEmpty())
        shown = installed;

    // expected takes each shown font's first name, and each of these must be listed. named takes
    // all of their names, and only these may be listed.
    QSet<QString> expected, named;
    for (const QStringList &font : shown) {
        expected.insert(font.first());
        for (const QString &name : font)
            named.insert(name);
    }
    // Qt names the foundry after a family that several make: "Family [Foundry]".
    static const QRegularExpression foundry(QStringLiteral(" \\[[^]]*\\]$"));
    QSet<QString> listed;
    // The loop variable is a copy, so removing the foundry suffix touches only it; "Family
    // [Foundry]" becomes "Family". The generic names are skipped as Qt's own.
    for (QString family : QFontDatabase::families())
        if (!Generic.contains(family))
            listed.insert(family.remove(foundry));
    for (const QString &family : listed)
        QVERIFY2(named.contains(family), qPrintable(family + " is listed, a family of no font the game shows"));
    for (const QString &family : expected)
        QVERIFY2(listed.contains(family), qPrintable(family + " is not listed"));
}

void FontsTest::drawsInTheFirstInstalledGameFamily()
{
    const QList<QStringList> installed = installedFonts();
    // Walks GameFamilies in order and stops at the first one that an installed font names exactly.
    // Unlike isGameFamily, this match is case-sensitive.
    const auto first = std::find_if(GameFamilies.begin(), GameFamilies.end(), [&](const char *family) {
        return std::any_of(installed.begin(), installed.end(),
                           [&](const QStringList &font) { return font.contains(QLatin1String(family)); });
    });
    ScriptedForm1 harness;
    QVERIFY(harness.show());
    // QFontInfo reports the family actually resolved for the button's font, not the one asked for.
    const QFontInfo drawn(harness.driver.startButton()->font());
    if (first != GameFamilies.end())
        QCOMPARE(drawn.family(), QLatin1String(*first));
    else
        QVERIFY2(!drawn.family().isEmpty(), "the window has no font to draw in");
    // The start button's caption shows: some of its pixels are dark.
    const QImage caption = harness.driver.startButton()->grab().toImage();
    bool dark = false;
    for (int y = 0; y < caption.height() && !dark; ++y)
        for (int x = 0; x < caption.width() && !dark; ++x)
            dark = qGray(caption.pixel(x, y)) < 64;
    QVERIFY2(dark, "the start button's caption draws no dark pixel");
}

} // namespace pippanook

int main(int argc, char **argv)
{
    // Runs before QApplication exists, as the file's opening comment requires; QTEST_MAIN is not
    // used because it would construct the application itself.
    pippanook::showOnlyGameFonts();
    QApplication app(argc, argv);
    pippanook::setApplicationAppearance(app);
    pippanook::FontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
