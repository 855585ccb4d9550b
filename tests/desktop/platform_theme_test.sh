#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

# The desktop's Qt platform theme, or a style forced on every Qt program,
# leaves the window as it is with none: the same size and the same pixels at
# the start and in a round, and still the same once the theme has applied its
# settings late. Under qt6ct with its usual font, a large one, dark colours,
# a style of its own and a style sheet; under the gtk3 theme light, dark and
# high-contrast; and under QT_STYLE_OVERRIDE. Each row's settings live in a
# configuration folder of its own.
# Usage: platform_theme_test.sh PROGRAM X11_PROBE
set -euo pipefail

program=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

themes=$(qtpaths6 --query QT_INSTALL_PLUGINS)/platformthemes
for plugin in libqt6ct.so libqgtk3.so; do
    [[ -e $themes/$plugin ]] || fail "$themes/$plugin is not installed; scripts/install-deps test installs it"
done

# name | environment | qt6ct: general font | qt6ct: colour scheme | qt6ct: style | qt6ct: a style sheet
cases=(
    "qt6ct, Sans Serif 9|QT_QPA_PLATFORMTHEME=qt6ct|Sans Serif,9|||"
    "qt6ct, Serif 14 bold|QT_QPA_PLATFORMTHEME=qt6ct|Serif,14,-1,5,75|||"
    "qt6ct, darker colours|QT_QPA_PLATFORMTHEME=qt6ct||darker||"
    "qt6ct, Windows style|QT_QPA_PLATFORMTHEME=qt6ct|||Windows|"
    "qt6ct, a style sheet|QT_QPA_PLATFORMTHEME=qt6ct||||yes"
    "gtk3, Adwaita|QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita||||"
    "gtk3, Adwaita dark|QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark||||"
    "gtk3, high contrast|QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=HighContrast||||"
    "QT_STYLE_OVERRIDE=Windows|QT_STYLE_OVERRIDE=Windows||||"
)

# qt6ct's own file, as its settings program writes it.
write_qt6ct_conf() {
    local dir=$1 font=$2 colours=$3 style=$4 sheet=$5
    mkdir -p "$dir/qt6ct"
    {
        echo '[Appearance]'
        [[ -n $colours ]] && printf 'custom_palette=true\ncolor_scheme_path=/usr/share/qt6ct/colors/%s.conf\n' "$colours"
        [[ -n $style ]] && echo "style=$style"
        [[ -n $font ]] && printf '[Fonts]\ngeneral="%s"\n' "$font"
        if [[ -n $sheet ]]; then
            printf 'QLabel { color: blue; font: 20px; background: yellow } QPushButton { color: white; background: black }\n' \
                >"$dir/theme.qss"
            printf '[Interface]\nstylesheets=%s\n' "$dir/theme.qss"
        fi
    } >"$dir/qt6ct/qt6ct.conf"
}

size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
shot() { x_pixels 0 0 "${size_now%x*}" "${size_now#*x}" | md5sum; }
matches() { [[ $(shot) == "$1" ]]; }
differs() { ! matches "$1"; }
read -r -a count_at < <("$probe" place label 2)
count_drawn() { (($(x_white "${count_at[@]}") < count_at[2] * count_at[3])); }

# Starts the program with more environment; sets `size_now`. Away from the
# pointer, which would light the button up.
open_window() {
    xdotool mousemove 639 479
    x_start env "$@" "$program"
    x_window 30
    size_now=$(size)
    poll 10 x_button_drawn || fail "the start button was not drawn within 10 s"
}
# A round just begun, held still: stopped, no tick can come while the
# pixels are read. Sets `round_shot`.
shoot_round() {
    x_press_start 10
    poll 5 count_drawn || fail "the count of squirrels left did not show"
    kill -STOP "$game"
    round_shot=$(shot)
    [[ -z $("$probe" squirrel "$window") ]] || fail "a tick came before the round's pixels were read"
    kill -CONT "$game"
}

x_server
x_wm
plain_dir=$tmp/plain
mkdir -p "$plain_dir"
open_window "XDG_CONFIG_HOME=$plain_dir"
plain_size=$size_now
# Settled: the same pixels twice, half a second apart.
previous=
until [[ $(shot) == "$previous" ]]; do
    previous=$(shot)
    sleep 0.5
done
plain_start=$previous
shoot_round
plain_round=$round_shot
x_end

for row in "${cases[@]}"; do
    IFS='|' read -r name environment font colours style sheet <<<"$row"
    dir=$tmp/config-${#name}-$RANDOM
    write_qt6ct_conf "$dir" "$font" "$colours" "$style" "$sheet"
    x_server
    x_wm
    # shellcheck disable=SC2086 # the environment is a list of words
    open_window "XDG_CONFIG_HOME=$dir" $environment
    [[ $size_now == "$plain_size" ]] || fail "$name: the window is $size_now, not $plain_size as with no theme"
    poll 10 matches "$plain_start" || fail "$name: the start screen's pixels differ from those with no theme"
    ! poll 2 differs "$plain_start" || fail "$name: the start screen changed once the theme applied its settings"
    shoot_round
    [[ $round_shot == "$plain_round" ]] || fail "$name: a round's pixels differ from those with no theme"
    echo "$name: the window as with no theme"
    x_end
done
