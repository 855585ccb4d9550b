// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "appearance.h"

#include "game_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace pippanook {

namespace {

QFont gameFont()
{
    // One family, the first installed: given several, Qt has fontconfig sort
    // every font installed into fallbacks at the first text drawn.
    static const QString family = [] {
        const auto installed = std::find_if(GameFamilies.begin(), GameFamilies.end(), [](const char *name) {
            return QFontDatabase::hasFamily(QString::fromLatin1(name));
        });
        return QString::fromLatin1(installed != GameFamilies.end() ? *installed : GameFamilies.front());
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}

// Fusion's light colours, as Qt 6.4 draws it with no desktop theme: Qt's own
// palette for it (QFusionStyle::standardPalette) turns dark on a dark desktop.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb enabled; // active and inactive alike
    QRgb disabled;
};
constexpr RoleColours LightColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},         {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},          {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},          {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},     {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},          {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7}, {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},   {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

QPalette lightPalette()
{
    QPalette palette;
    for (const RoleColours &c : LightColours) {
        palette.setColor(QPalette::Active, c.role, QColor::fromRgba(c.enabled));
        palette.setColor(QPalette::Inactive, c.role, QColor::fromRgba(c.enabled));
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    return palette;
}

} // namespace

void setApplicationAppearance(QApplication &app)
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    app.setPalette(lightPalette());
    app.setFont(gameFont());
}

void keepWindowAppearance(QWidget &window, const QList<QWidget *> &controls)
{
    // Fully resolved, they win over the application's and a theme's, and pass on whole.
    QFont font = gameFont();
    font.setResolveMask(QFont::AllPropertiesResolved);
    window.setFont(font);
    QPalette palette = lightPalette();
    palette.setResolveMask(~QPalette::ResolveMask{0});
    window.setPalette(palette);
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return;
    fusion->setParent(&window);
    // A style of each control's own also keeps out a theme's style sheet.
    window.setStyle(fusion);
    for (QWidget *control : controls)
        control->setStyle(fusion);
}

} // namespace pippanook
