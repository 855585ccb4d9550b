// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "game_fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace pippanook {

namespace {

// Fonts of the game's families pass, every other font is turned away: an
// accepted font passes whatever rejects it.
std::string selectGameFamilies()
{
    std::string rule = "<fontconfig><selectfont><acceptfont>";
    for (const char *family : GameFamilies)
        rule += std::string("<pattern><patelt name=\"family\"><string>") + family + "</string></patelt></pattern>";
    return rule + "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
}

struct ConfigDeleter {
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The standard configuration without the templates fontconfig reads only for
// their descriptions; null where fontconfig would mend it and say so.
Config standardConfig(bool gameFamiliesOnly)
{
    Config config(FcConfigCreate());
    if (!config || !FcConfigParseAndLoad(config.get(), nullptr, FcFalse))
        return nullptr;
    FcStrList *cacheDirs = FcConfigGetCacheDirs(config.get());
    const bool cached = cacheDirs && FcStrListNext(cacheDirs);
    FcStrListDone(cacheDirs);
    if (!cached)
        return nullptr;
    if (gameFamiliesOnly && !FcConfigParseAndLoadFromMemory(
                                config.get(), reinterpret_cast<const FcChar8 *>(selectGameFamilies().c_str()), FcTrue))
        return nullptr;
    if (!FcConfigBuildFonts(config.get()))
        return nullptr;
    return config;
}

bool hasFonts(FcConfig *config)
{
    const FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
    return fonts && fonts->nfont > 0;
}

} // namespace

void showOnlyGameFonts()
{
    Config config = standardConfig(true);
    if (config && !hasFonts(config.get()))
        config = standardConfig(false);
    if (!config)
        return; // fontconfig then starts on its own, as ever
    // The fonts stay as they were at start: a rescan would load the
    // standard configuration again, without the rule.
    FcConfigSetRescanInterval(config.get(), 0);
    FcConfigSetCurrent(config.get());
}

} // namespace pippanook
