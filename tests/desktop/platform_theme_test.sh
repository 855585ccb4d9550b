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
# With "live", the desktop's settings change while the game runs instead, as
# an XSETTINGS manager (xsettingsd) and xrandr change them: the font DPI
# (Xft/DPI, a desktop's "large text"), the GTK theme, font and hinting under
# the gtk3 theme, and the screen's DPI. The window keeps its pixels while
# waiting and mid-round, and the drawn button and squirrel take the presses.
# Usage: platform_theme_test.sh PROGRAM X11_PROBE [live]
set -euo pipefail

program=$1
probe=$2
live=${3:-}

# shellcheck source-path=SCRIPTDIR source=../../testkit/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../testkit/x_session.sh"

for tool in xsettingsd xrandr; do
    command -v "$tool" >/dev/null || fail "$tool is not installed; scripts/install-deps test installs it"
done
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
# Another program takes the focus, as when the player turns to it, and
# hands it back: waits until the window, inactive, shows the pixels of the
# hash $1 (none given: until they settle; sets `away_shot`), then until it
# shows those of the hash $2 again. xmessage stands clear of the window.
other_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$other_window" ]]; }
other_mapped() {
    other_window=$(xdotool search --onlyvisible --classname xmessage 2>/dev/null | head -n 1)
    [[ -n $other_window ]]
}
game_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$((window))" ]]; }
focus_away_and_back() {
    local expected=$1 back=$2 other previous=
    setsid "${clean[@]}" xmessage -geometry +440+400 "another program" >/dev/null 2>&1 &
    other=$!
    started+=("$other")
    poll 10 other_mapped || fail "xmessage showed no window"
    xdotool windowactivate "$other_window"
    poll 10 other_active || fail "xmessage did not take the focus"
    if [[ -n $expected ]]; then
        poll 10 matches "$expected" || return 1
        ! poll 2 differs "$expected" || return 1
    else
        until [[ $(shot) == "$previous" ]]; do
            previous=$(shot)
            sleep 0.5
        done
        away_shot=$previous
    fi
    stop "$other"
    xdotool windowactivate "$window"
    poll 10 game_active || fail "the window did not take the focus back"
    poll 10 matches "$back" || fail "the window's pixels differ once it has the focus back"
}
# A round just begun, held still: stopped, no tick can come while the
# pixels are read. Sets `round_shot`.
shoot_round() {
    x_press_start 10
    poll 5 count_drawn || fail "the count of squirrels left did not show"
    kill -STOP "$game"
    x_pixels 0 0 "${size_now%x*}" "${size_now#*x}" >"$tmp/round-pixels"
    round_shot=$(md5sum <"$tmp/round-pixels")
    [[ -z $("$probe" squirrel "$window") ]] || fail "a tick came before the round's pixels were read"
    kill -CONT "$game"
}

# Live changes: name | environment | changes while waiting, then a press on
# the start button | changes mid-round, each followed by a hit. Between
# changes a ';'; each an XSETTINGS line as xsettingsd reads it, or "RandR
# DPI" for the screen's DPI set through RandR.
changes=(
    "Xft/DPI 96, 144, 192, 96||Xft/DPI 147456;Xft/DPI 196608;Xft/DPI 98304|Xft/DPI 147456;Xft/DPI 196608;Xft/DPI 98304"
    "Xft/DPI 192 at the press, back to 96 mid-round||Xft/DPI 196608|Xft/DPI 98304"
    "gtk3: the GTK theme, font and hinting|QT_QPA_PLATFORMTHEME=gtk3|Net/ThemeName \"HighContrast\";Gtk/FontName \"Serif 14\";Xft/Hinting 0;Xft/HintStyle \"hintnone\"|Net/ThemeName \"Adwaita-dark\";Gtk/FontName \"Sans 8\";Xft/Antialias 0;Xft/RGBA \"rgb\""
    "the screen's DPI through RandR, 96, 144, 192||RandR 144|RandR 192"
)
# The desktop's settings as the game starts: 96 dpi, GNOME's usual theme,
# a usual font and hinting.
start_settings=('Xft/DPI 98304' 'Net/ThemeName "Adwaita"' 'Gtk/FontName "Sans 10"' 'Xft/Antialias 1' 'Xft/Hinting 1'
    'Xft/HintStyle "hintslight"' 'Xft/RGBA "none"')
declare -A settings

write_settings() {
    local key
    for key in "${!settings[@]}"; do
        echo "$key ${settings[$key]}"
    done >"$tmp/xsettingsd.conf"
}
# The settings the X server holds for its clients, as their manager set them.
held_settings() { xprop -id "$settings_window" _XSETTINGS_SETTINGS; }
settings_held() { held_settings | grep -q ' = '; }
settings_differ() { [[ $(held_settings) != "$1" ]]; }
# xsettingsd with `settings`, ready; sets `xsettingsd` and `settings_window`.
start_xsettingsd() {
    write_settings
    # Gone before the start: the background job empties it only once it runs,
    # and the last row's "Took ownership" would pass for this one's.
    rm -f "$tmp/xsettingsd.log"
    setsid "${clean[@]}" xsettingsd -c "$tmp/xsettingsd.conf" >"$tmp/xsettingsd.log" 2>&1 &
    xsettingsd=$!
    started+=("$xsettingsd")
    poll 10 grep -qs 'Took ownership' "$tmp/xsettingsd.log" || fail "xsettingsd did not start"
    settings_window=$(grep -o 'Created window 0x[0-9a-f]*' "$tmp/xsettingsd.log" | cut -d' ' -f3)
    poll 10 settings_held || fail "xsettingsd set no settings"
}
# One change, once the X server holds it.
change() {
    local key=${1%% *} value=${1#* } before
    if [[ $key == RandR ]]; then
        xrandr --dpi "$value"
        return
    fi
    settings[$key]=$value
    before=$(held_settings)
    write_settings
    kill -HUP "$xsettingsd"
    poll 10 settings_differ "$before" || fail "xsettingsd did not take up $1"
}

# The hash of a round's pixels in FILE but for the count of squirrels left
# and the squirrel over HOLE, if any, which the round moves on.
steady() {
    local masks=("${count_at[@]}") at
    if [[ -n $2 ]]; then
        read -r -a at < <("$probe" place squirrel "$2")
        masks+=("${at[@]}")
    fi
    awk -v width="${size_now%x*}" -v masks="${masks[*]}" '
        BEGIN { n = split(masks, m, " ") }
        {
            x = (NR - 1) % width; y = int((NR - 1) / width)
            for (i = 1; i < n; i += 4)
                if (x >= m[i] && x < m[i] + m[i + 2] && y >= m[i + 1] && y < m[i + 1] + m[i + 3]) next
            print
        }' "$1" | md5sum
}
# The round on screen, held still, is the plain round's but for those.
round_steady() {
    local hole
    kill -STOP "$game"
    x_pixels 0 0 "${size_now%x*}" "${size_now#*x}" >"$tmp/round-pixels"
    hole=$("$probe" squirrel "$window")
    kill -CONT "$game"
    [[ $(steady "$tmp/round-pixels" "$hole") == $(steady "$tmp/plain-round-pixels" "$hole") ]]
}

live_row() {
    local name environment waiting midround line step steps
    IFS='|' read -r name environment waiting midround <<<"$1"
    settings=()
    for line in "${start_settings[@]}"; do
        settings[${line%% *}]=${line#* }
    done
    x_server
    x_wm
    start_xsettingsd
    # shellcheck disable=SC2086 # the environment is a list of words
    open_window "XDG_CONFIG_HOME=$plain_dir" $environment
    [[ $size_now == "$plain_size" ]] || fail "$name: the window is $size_now, not $plain_size"
    poll 10 matches "$plain_start" || fail "$name: the start screen's pixels differ from those with no settings"
    IFS=';' read -r -a steps <<<"$waiting"
    for step in "${steps[@]}"; do
        change "$step"
        poll 10 matches "$plain_start" || fail "$name: the start screen changed with $step"
        ! poll 2 differs "$plain_start" || fail "$name: the start screen changed later with $step"
    done
    x_press_start 10
    IFS=';' read -r -a steps <<<"$midround"
    for step in "${steps[@]}"; do
        change "$step"
        x_hit_squirrel 1 20
        round_steady || fail "$name: the round's pixels changed with $step"
    done
    "$probe" close "$window"
    x_finish 10 "the window manager closed it"
    [[ $status == 0 ]] || fail "$name: exit status $status, not 0"
    [[ ! -s $tmp/game-stderr.log ]] || fail "$name: stderr is not empty: $(cat "$tmp/game-stderr.log")"
    echo "$name: the window as it was, its button and squirrel taking presses where drawn"
    x_end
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
focus_away_and_back "" "$plain_start"
plain_away=$away_shot
shoot_round
plain_round=$round_shot
mv "$tmp/round-pixels" "$tmp/plain-round-pixels"
x_end

if [[ $live == live ]]; then
    for row in "${changes[@]}"; do
        live_row "$row"
    done
else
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
        focus_away_and_back "$plain_away" "$plain_start" ||
            fail "$name: with another window holding the focus, the start screen differs from that with no theme"
        shoot_round
        [[ $round_shot == "$plain_round" ]] || fail "$name: a round's pixels differ from those with no theme"
        echo "$name: the window as with no theme"
        x_end
    done
fi
