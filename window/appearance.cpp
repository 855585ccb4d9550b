#include "appearance.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <iterator>

namespace pippanook {

void applyAppearance(QApplication &app)
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    app.setPalette(app.style()->standardPalette());

    // Liberation Sans shares Arial's widths; at 11 px "Squirrels left:" fits
    // its 67-pixel label and the level-up message fits three lines. One
    // family, the first installed: given several, Qt has fontconfig sort
    // every font installed into a list of fallbacks at the first text drawn.
    const QString families[] = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans Condensed")};
    const auto installed = std::find_if(std::begin(families), std::end(families), QFontDatabase::hasFamily);
    QFont font(installed != std::end(families) ? *installed : families[0]);
    font.setPixelSize(11);
    app.setFont(font);
}

} // namespace pippanook
