#!/usr/bin/env python3
"""Writes the product window's top-bar icons in the classic light
(VeltrinStyle), Modern light (ModernStyle) and dark (DarkStyle) theme folders,
each with its disabled form; the other themes fall back to these. The SVG
files are the artwork the build uses; this script keeps their shapes and
colours consistent. Run it from anywhere:  python3 resources/styles/topbar-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
# Each theme's colours suit its bar: the classic light theme's bar is mid grey
# (106), so its glyphs are light; the Modern light theme's bar is light (215).
# "off" is the disabled ink, dimmer than "ink" and still 3:1 on the bar.
THEMES = {"VeltrinStyle": dict(ink="#ffffff", accent="#bcdcff", ok="#a4e8b4", red="#ffadad", off="#e0e0e0"),
          "ModernStyle": dict(ink="#3c3c3c", accent="#2f7fd8", ok="#2e9a48", red="#d83a3a", off="#767676"),
          "DarkStyle": dict(ink="#d2d2d2", accent="#4aa3ff", ok="#5ccf76", red="#d83a3a", off="#909090")}

# Each icon: SVG body on a 24 x 24 grid; {ink}, {accent} and {ok} are the theme's colours.
ICONS = {
    "click_me": '<circle cx="12" cy="12" r="8.5" fill="none" stroke="{ink}" stroke-width="1.6"/>'
                '<path d="M9 15L15 9M11 8.5H15.5V13" fill="none" stroke="{accent}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>',
    "open": '<path d="M3 7H9L11 9H20V18H3Z" fill="none" stroke="{ink}" stroke-width="1.6" stroke-linejoin="round"/>',
    "save": '<path d="M4 4H17L20 7V20H4Z" fill="none" stroke="{ink}" stroke-width="1.6" stroke-linejoin="round"/>'
            '<rect x="8" y="4" width="7" height="5" fill="{ink}"/>',
    "print": '<rect x="4" y="9" width="16" height="7" fill="none" stroke="{ink}" stroke-width="1.6"/>'
             '<path d="M7 9V4H17V9M7 14V20H17V14" fill="none" stroke="{ink}" stroke-width="1.6"/>',
    "load_preset": '<rect x="4" y="4" width="10" height="13" fill="none" stroke="{ink}" stroke-width="1.6"/>'
                   '<path d="M7 8H11M7 11H11" stroke="{ink}" stroke-width="1.4"/>'
                   '<path d="M18 10V20M14.5 16.5L18 20L21.5 16.5" fill="none" stroke="{accent}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>',
    "save_preset": '<rect x="4" y="4" width="10" height="13" fill="none" stroke="{ink}" stroke-width="1.6"/>'
                   '<path d="M7 8H11M7 11H11" stroke="{ink}" stroke-width="1.4"/>'
                   '<path d="M18 20V10M14.5 13.5L18 10L21.5 13.5" fill="none" stroke="{accent}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>',
    "batch": '<rect x="3" y="8" width="11" height="11" fill="none" stroke="{ink}" stroke-width="1.5"/>'
             '<path d="M6 5H17V16M9 2H20V13" fill="none" stroke="{ink}" stroke-width="1.5"/>',
    "load_outlines": '<path d="M4 15C6 9 10 7 13 9" fill="none" stroke="{red}" stroke-width="2.2" stroke-linecap="round"/>'
                     '<path d="M5 19C8 16 10 15 13 16" fill="none" stroke="{accent}" stroke-width="2.2" stroke-linecap="round"/>'
                     '<path d="M18 9V20M14.5 16.5L18 20L21.5 16.5" fill="none" stroke="{ink}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>',
    "save_outlines": '<path d="M4 15C6 9 10 7 13 9" fill="none" stroke="{red}" stroke-width="2.2" stroke-linecap="round"/>'
                     '<path d="M5 19C8 16 10 15 13 16" fill="none" stroke="{accent}" stroke-width="2.2" stroke-linecap="round"/>'
                     '<path d="M18 20V9M14.5 12.5L18 9L21.5 12.5" fill="none" stroke="{ink}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>',
    "strokes": '<path d="M4 16C7 8 12 6 16 9" fill="none" stroke="{red}" stroke-width="2.4" stroke-linecap="round"/>'
               '<path d="M6 20C10 16 14 15 20 16" fill="none" stroke="{accent}" stroke-width="2.4" stroke-linecap="round"/>',
    "undo": '<path d="M9 6L4 11L9 16" fill="none" stroke="{ink}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M4.5 11H14C17.5 11 20 13.5 20 17V19" fill="none" stroke="{ink}" stroke-width="1.8" stroke-linecap="round"/>',
    "redo": '<path d="M15 6L20 11L15 16" fill="none" stroke="{ink}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M19.5 11H10C6.5 11 4 13.5 4 17V19" fill="none" stroke="{ink}" stroke-width="1.8" stroke-linecap="round"/>',
    "run": '<path d="M7 4.5V19.5L19.5 12Z" fill="{accent}" stroke="{accent}" stroke-width="1.2" stroke-linejoin="round"/>',
    "ok": '<path d="M4.5 12.5L9.5 17.5L19.5 6.5" fill="none" stroke="{ok}" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>',
    "help": '<circle cx="12" cy="12" r="8.5" fill="none" stroke="{ink}" stroke-width="1.6"/>'
            '<path d="M9.3 9.5C9.3 7.9 10.5 7 12 7C13.6 7 14.8 8 14.8 9.4C14.8 11.4 12 11.6 12 13.8" fill="none" stroke="{ink}" stroke-width="1.7" stroke-linecap="round"/>'
            '<circle cx="12" cy="16.8" r="1.1" fill="{ink}"/>',
    "info": '<circle cx="12" cy="12" r="8.5" fill="none" stroke="{ink}" stroke-width="1.6"/>'
            '<circle cx="12" cy="7.8" r="1.2" fill="{ink}"/><path d="M12 10.8V17" stroke="{ink}" stroke-width="2" stroke-linecap="round"/>',
    "settings": '<circle cx="12" cy="12" r="3" fill="none" stroke="{ink}" stroke-width="1.6"/>'
                '<path d="M12 3V6M12 18V21M3 12H6M18 12H21M5.6 5.6L7.8 7.8M16.2 16.2L18.4 18.4M5.6 18.4L7.8 16.2M16.2 7.8L18.4 5.6" stroke="{ink}" stroke-width="1.8" stroke-linecap="round"/>',
}
# The overlay button is checkable: its checked form shows the strokes lit.
CHECKED = {"strokes": dict(ink="#ffffff")}

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'


def write(path, body):
    with open(path, "w") as f:
        f.write(HEAD + body + "</svg>\n")


for theme, colours in THEMES.items():
    folder = os.path.join(HERE, theme, "topbar")
    os.makedirs(folder, exist_ok=True)
    for name, body in ICONS.items():
        write(os.path.join(folder, name + "-normal.svg"), body.format(**colours))
        # Disabled: every colour of the glyph in the dimmer ink.
        dim = dict(colours, ink=colours["off"], accent=colours["off"], ok=colours["off"], red=colours["off"])
        write(os.path.join(folder, name + "-normal-disabled.svg"), body.format(**dim))
        if name in CHECKED:
            lit = body.format(**colours).replace('stroke-width="2.4"', 'stroke-width="3"')
            write(os.path.join(folder, name + "-checked.svg"), lit)
