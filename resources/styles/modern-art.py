#!/usr/bin/env python3
"""Writes the check-box and radio-button skins and the drop-down arrows of the
Modern and shadow theme folders. The SVG files are the artwork the build uses;
this script only keeps their colours consistent. Run it from anywhere after
changing a colour below:  python3 resources/styles/modern-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Per folder: window colour behind the indicator, and the indicator colours.
#   box/box_hover/box_down/box_off: fill of an unchecked box (normal, hovered, pressed, disabled)
#   edge/edge_hover/edge_off: its outline
#   on/on_hover/on_down/on_off: fill of a checked box; mark/mark_off: the check mark and dot
#   arrow/arrow_lit/arrow_off: drop-down arrow (normal, active, disabled)
#   topbar_scale: the painters brighten these arrows by this factor, so they are stored darker
DARK = dict(box="#262626", box_hover="#303030", box_down="#1b1b1b", box_off="#2f2f2f",
            edge="#8a8a8a", edge_hover="#c8c8c8", edge_off="#808080",
            on="#c4c4c4", on_hover="#dedede", on_down="#a8a8a8", on_off="#6e6e6e",
            mark="#1e1e1e", mark_off="#b4b4b4",
            arrow="#b9b9b9", arrow_lit="#ffffff", arrow_off="#5c5c5c")
LIGHT = dict(box="#ffffff", box_hover="#ffffff", box_down="#e2e2e2", box_off="#ececec",
             edge="#8c8c8c", edge_hover="#4a4a4a", edge_off="#939393",
             on="#4f4f4f", on_hover="#3a3a3a", on_down="#2a2a2a", on_off="#9c9c9c",
             mark="#ffffff", mark_off="#ececec",
             arrow="#4a4a4a", arrow_lit="#111111", arrow_off="#a9a9a9")
MID = dict(DARK, box="#353535", box_hover="#3e3e3e", box_down="#2a2a2a", box_off="#474747",
           edge="#a0a0a0", edge_off="#8a8a8a", on_off="#787878", mark="#2a2a2a", mark_off="#c0c0c0",
           arrow="#d0d0d0", arrow_off="#6e6e6e")

THEMES = {
    "ModernStyle": (LIGHT, {}),
    "ModernGray": (DARK, {"components": 1.5}),
    "ModernDarkShadow": (DARK, {"topbar": 1.5}),
    "ModernLightShadow": (LIGHT, {}),
    "ModernMidShadow": (MID, {}),
}

HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n<!-- {} -->\n<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">\n'


def svg(comment, w, h, body):
    return HEAD.format(comment, w, h, w, h) + body + "</svg>\n"


def darker(colour, factor):
    """The colour that the painters' lightening by `factor` turns back into `colour`."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(min(255, int(round(c / factor))) for c in (r, g, b))


def check_box(c, checked, partial, mode):
    fill = {"normal": c["box"], "hovered": c["box_hover"], "clicked": c["box_down"], "disabled": c["box_off"]}[mode]
    edge = {"hovered": c["edge_hover"], "disabled": c["edge_off"]}.get(mode, c["edge"])
    if checked or partial:
        fill = {"normal": c["on"], "hovered": c["on_hover"], "clicked": c["on_down"], "disabled": c["on_off"]}[mode]
        edge = fill
    mark = c["mark_off"] if mode == "disabled" else c["mark"]
    body = '  <rect x="0.5" y="0.5" width="12" height="12" rx="2.5" fill="{}" stroke="{}"/>\n'.format(fill, edge)
    if checked:
        body += ('  <path d="M3.3 6.7 L5.6 9 L9.8 4.2" fill="none" stroke="{}" stroke-width="1.7" '
                 'stroke-linecap="round" stroke-linejoin="round"/>\n').format(mark)
    elif partial:
        body += '  <rect x="3.5" y="5.6" width="6" height="1.8" rx="0.9" fill="{}"/>\n'.format(mark)
    return body


def radio(c, checked, mode):
    fill = {"normal": c["box"], "hovered": c["box_hover"], "clicked": c["box_down"], "disabled": c["box_off"]}[mode]
    edge = {"hovered": c["edge_hover"], "disabled": c["edge_off"]}.get(mode, c["edge"])
    if checked:
        fill = {"normal": c["on"], "hovered": c["on_hover"], "clicked": c["on_down"], "disabled": c["on_off"]}[mode]
        edge = fill
    body = '  <circle cx="6.5" cy="6.5" r="6" fill="{}" stroke="{}"/>\n'.format(fill, edge)
    if checked:
        dot = c["mark_off"] if mode == "disabled" else c["mark"]
        body += '  <circle cx="6.5" cy="6.5" r="2.5" fill="{}"/>\n'.format(dot)
    return body


def arrow(colour):
    # The chevron sits right of the image centre: the painters centre the
    # image a few pixels left of the arrow's place.
    return ('  <path d="M8.5 3.5 L12 7 L15.5 3.5" fill="none" stroke="{}" stroke-width="1.6" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n').format(colour)


def write(folder, name, text):
    path = os.path.join(HERE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    modes = ["normal", "hovered", "clicked", "disabled"]
    for theme, (c, brighten) in THEMES.items():
        for mode in modes:
            suffix = "" if mode == "normal" else "-" + mode
            for state, checked, partial in (("normal", False, False), ("checked", True, False), ("partial", False, True)):
                write(theme, "skin/checkbox-{}{}.svg".format(state, suffix),
                      svg("Check box, {}, {}".format(state, mode), 13, 13, check_box(c, checked, partial, mode)))
            for state, checked in (("normal", False), ("checked", True)):
                write(theme, "skin/radiobutton-{}{}.svg".format(state, suffix),
                      svg("Radio button, {}, {}".format(state, mode), 13, 13, radio(c, checked, mode)))
        folders = ["components"] + (["topbar"] if theme.endswith("Shadow") else [])
        for folder in folders:
            factor = brighten.get(folder, 1.0)
            for state, key in (("normal", "arrow"), ("checked", "arrow_lit"), ("disabled", "arrow_off")):
                colour = darker(c[key], factor)
                write(theme, "{}/arrow_down-{}.svg".format(folder, state),
                      svg("Drop-down arrow, {}".format(state), 16, 10, arrow(colour)))


if __name__ == "__main__":
    main()
