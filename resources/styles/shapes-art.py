#!/usr/bin/env python3
"""Writes the icons of the fill and stroke panels (fill modes, gradient types,
reverse, dash styles, caps and joins) into the light (VeltrinStyle) and dark
(DarkStyle) theme folders under DocumentFilters/. The SVG files are the
artwork the build uses; this script only keeps their shapes and colours
consistent. Run it from anywhere after a change:
    python3 resources/styles/shapes-art.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Per theme: line colour of the normal, hovered and checked states, and the
# light end of the gradient swatches.
THEMES = {
    "VeltrinStyle": dict(normal="#505050", hovered="#202020", checked="#2f7fd8", light="#ffffff"),
    "DarkStyle": dict(normal="#b4b4b4", hovered="#e8e8e8", checked="#4aa3ff", light="#262626"),
}
NO_COLOR = "#d83b3b"


def svg(body, defs=""):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">\n'
    if defs:
        head += "  <defs>\n" + defs + "  </defs>\n"
    return head + body + "</svg>\n"


def frame(c):
    return f'  <rect x="3.5" y="3.5" width="13" height="13" fill="none" stroke="{c}" stroke-width="1.2"/>\n'


def linear(gid, c, light, stops=((0, "c"), (1, "l"))):
    s = "".join(f'      <stop offset="{o}" stop-color="{c if k == "c" else light}"/>\n' for o, k in stops)
    return f'    <linearGradient id="{gid}" x1="4" y1="0" x2="16" y2="0" gradientUnits="userSpaceOnUse">\n{s}    </linearGradient>\n'


def no_color_mode(c, t):
    return svg(frame(c) + f'  <path d="M4.2 15.8L15.8 4.2" stroke="{NO_COLOR}" stroke-width="1.6" stroke-linecap="round"/>\n')


def solid_mode(c, t):
    return svg(f'  <rect x="3.5" y="3.5" width="13" height="13" fill="{c}" stroke="{c}" stroke-width="1.2"/>\n')


def gradient_mode(c, t):
    return svg(f'  <rect x="3.5" y="3.5" width="13" height="13" fill="url(#g)" stroke="{c}" stroke-width="1.2"/>\n',
               linear("g", c, t["light"]))


def gradient_linear(c, t):
    return gradient_mode(c, t)


def gradient_radial(c, t):
    defs = (f'    <radialGradient id="g" cx="10" cy="10" r="7" gradientUnits="userSpaceOnUse">\n'
            f'      <stop offset="0" stop-color="{t["light"]}"/>\n      <stop offset="1" stop-color="{c}"/>\n'
            f'    </radialGradient>\n')
    return svg(f'  <rect x="3.5" y="3.5" width="13" height="13" fill="url(#g)" stroke="{c}" stroke-width="1.2"/>\n', defs)


def gradient_angle(c, t):
    # Eight wedges of a disc inside the frame, darker step by step (plain
    # paths: the icon renderers of Qt and others agree on them).
    import math
    body = ""
    for i in range(8):
        a0, a1 = math.radians(i * 45 - 90), math.radians((i + 1) * 45 - 90)
        x0, y0 = 10 + 6.5 * math.cos(a0), 10 + 6.5 * math.sin(a0)
        x1, y1 = 10 + 6.5 * math.cos(a1), 10 + 6.5 * math.sin(a1)
        body += (f'  <path d="M10 10L{x0:.2f} {y0:.2f}A6.5 6.5 0 0 1 {x1:.2f} {y1:.2f}Z" fill="{c}" '
                 f'fill-opacity="{(i + 1) / 8:.3f}"/>\n')
    return svg(body + frame(c))


def gradient_reflected(c, t):
    return svg(f'  <rect x="3.5" y="3.5" width="13" height="13" fill="url(#g)" stroke="{c}" stroke-width="1.2"/>\n',
               linear("g", c, t["light"], ((0, "c"), (0.5, "l"), (1, "c"))))


def gradient_diamond(c, t):
    body = ""
    for i, r in enumerate((6.5, 4.5, 2.5)):
        body += (f'  <path d="M10 {10 - r}L{10 + r} 10L10 {10 + r}L{10 - r} 10Z" fill="{c}" '
                 f'fill-opacity="{0.35 + 0.3 * i:.2f}"/>\n')
    return svg(frame(c) + body)


def reverse_gradient(c, t):
    return svg(f'  <path d="M4 7.5H15M12.5 5L15 7.5L12.5 10M16 12.5H5M7.5 10L5 12.5L7.5 15" fill="none" '
               f'stroke="{c}" stroke-width="1.3" stroke-linecap="round" stroke-linejoin="round"/>\n')


def stroke_style(dash):
    def draw(c, t):
        d = f' stroke-dasharray="{dash}"' if dash else ""
        return svg(f'  <path d="M2.5 10H17.5" stroke="{c}" stroke-width="2"{d}/>\n')
    return draw


def cap(kind):
    def draw(c, t):
        # A wide bar ending at the guide (x = 12): flat stops there, square
        # and round reach past it by half the width.
        bar = f'  <path d="M3 10H12" stroke="{c}" stroke-width="7" stroke-linecap="{kind}" stroke-opacity="0.55"/>\n'
        guide = f'  <path d="M12 3V17" stroke="{c}" stroke-width="1"/>\n'
        centre = f'  <path d="M3 10H12" stroke="{c}" stroke-width="1"/>\n'
        return svg(bar + guide + centre)
    return draw


def join(kind):
    def draw(c, t):
        path = f'  <path d="M4 16V7H14" fill="none" stroke="{c}" stroke-width="6" stroke-linejoin="{kind}" stroke-opacity="0.55"/>\n'
        centre = f'  <path d="M4 17V7H15" fill="none" stroke="{c}" stroke-width="1"/>\n'
        return svg(path + centre)
    return draw


ICONS = {
    "select_no_color_mode": no_color_mode,
    "select_solid_mode": solid_mode,
    "select_gradient_mode": gradient_mode,
    "Gradient/gradient_linear": gradient_linear,
    "Gradient/gradient_radial": gradient_radial,
    "Gradient/gradient_angle": gradient_angle,
    "Gradient/gradient_reflected": gradient_reflected,
    "Gradient/gradient_diamond": gradient_diamond,
    "Gradient/reverse_gradient": reverse_gradient,
    "stroke_line": stroke_style(""),
    "stroke_dash": stroke_style("4 2"),
    "stroke_dot": stroke_style("2 2"),
    "stroke_dash_dot": stroke_style("5 2 2 2"),
    "stroke_dash_dot_dot": stroke_style("4 1.5 1.5 1.5 1.5 1.5"),
    "flat_cap": cap("butt"),
    "square_cap": cap("square"),
    "round_cap": cap("round"),
    "miter_join": join("miter"),
    "bevel_join": join("bevel"),
    "round_join": join("round"),
}

for theme, colours in THEMES.items():
    for name, draw in ICONS.items():
        base = os.path.join(HERE, theme, "DocumentFilters", name)
        os.makedirs(os.path.dirname(base), exist_ok=True)
        for state in ("normal", "hovered", "checked"):
            suffix = "-normal-hovered.svg" if state == "hovered" else f"-{state}.svg"
            with open(base + suffix, "w") as f:
                f.write(draw(colours[state], colours))
