#!/usr/bin/env python3
"""Writes the store's coin and diamond pack pictures (assets/art/ui/store_coins_N.svg and
store_diamonds_N.svg, N = 1..10): each pack a little richer than the one before, from a
few stacks to an overflowing chest, filling the tile's picture area."""
import math
import os
import sys

GOLD, GOLD_DARK, GOLD_LINE, GOLD_LIGHT = "#FFC83D", "#B7791F", "#8A5A12", "#FFE9A8"
WOOD, WOOD_DARK, WOOD_LINE = "#B8733A", "#8A4F22", "#5C3414"
GEM, GEM_DARK, GEM_LIGHT, GEM_LINE = "#E0409A", "#A61E6B", "#FFB3DA", "#6E1247"


def coin(x, y, r=22, edge=True):
    ry = r * 0.42
    out = []
    if edge:
        out.append(f'<ellipse cx="{x:.1f}" cy="{y + 6:.1f}" rx="{r}" ry="{ry:.1f}" fill="{GOLD_DARK}" stroke="{GOLD_LINE}" stroke-width="2.5"/>')
    out.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r}" ry="{ry:.1f}" fill="{GOLD}" stroke="{GOLD_LINE}" stroke-width="2.5"/>')
    out.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r * 0.6:.1f}" ry="{ry * 0.55:.1f}" fill="none" stroke="#E0A420" stroke-width="2.5"/>')
    out.append(f'<ellipse cx="{x - r * 0.35:.1f}" cy="{y - ry * 0.35:.1f}" rx="{r * 0.22:.1f}" ry="{ry * 0.22:.1f}" fill="{GOLD_LIGHT}" opacity="0.9"/>')
    return "".join(out)


def stack(x, base, count, r=22):
    return "".join(coin(x, base - k * r * 0.4, r) for k in range(count))


def upright_coin(x, y, r=26):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GOLD}" stroke="{GOLD_LINE}" stroke-width="3"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.68:.1f}" fill="none" stroke="#E0A420" stroke-width="3"/>'
            f'<path d="M {x} {y - r * 0.4:.1f} L {x + r * 0.12:.1f} {y - r * 0.1:.1f} L {x + r * 0.42:.1f} {y - r * 0.1:.1f} '
            f'L {x + r * 0.18:.1f} {y + r * 0.1:.1f} L {x + r * 0.28:.1f} {y + r * 0.42:.1f} L {x} {y + r * 0.22:.1f} '
            f'L {x - r * 0.28:.1f} {y + r * 0.42:.1f} L {x - r * 0.18:.1f} {y + r * 0.1:.1f} L {x - r * 0.42:.1f} {y - r * 0.1:.1f} '
            f'L {x - r * 0.12:.1f} {y - r * 0.1:.1f} Z" fill="#F0B020"/>')


def pile(cx, base, width, rows, r=18):
    out = []
    for row in range(rows):
        n = max(1, int((width - row * r * 1.4) / (r * 1.5)))
        for k in range(n):
            x = cx + (k - (n - 1) / 2) * r * 1.5 + ((row * 7) % 5 - 2)
            out.append(coin(x, base - row * r * 0.75, r, edge=row == 0))
    return "".join(out)


def gem(x, y, s=1.0):
    w, h = 30 * s, 26 * s
    top = y - h * 0.45
    return (f'<path d="M {x - w:.1f} {top:.1f} L {x - w * 0.5:.1f} {y - h:.1f} L {x + w * 0.5:.1f} {y - h:.1f} L {x + w:.1f} {top:.1f} L {x:.1f} {y + h:.1f} Z" '
            f'fill="{GEM}" stroke="{GEM_LINE}" stroke-width="{2.5 * s:.1f}" stroke-linejoin="round"/>'
            f'<path d="M {x - w:.1f} {top:.1f} L {x + w:.1f} {top:.1f} M {x - w * 0.5:.1f} {y - h:.1f} L {x - w * 0.25:.1f} {top:.1f} L {x:.1f} {y + h:.1f} '
            f'M {x + w * 0.5:.1f} {y - h:.1f} L {x + w * 0.25:.1f} {top:.1f} L {x:.1f} {y + h:.1f}" fill="none" stroke="{GEM_DARK}" stroke-width="{2 * s:.1f}"/>'
            f'<path d="M {x - w * 0.5:.1f} {y - h:.1f} L {x - w * 0.25:.1f} {top:.1f} L {x - w:.1f} {top:.1f} Z" fill="{GEM_LIGHT}" opacity="0.8"/>')


def gem_pile(cx, base, rows, s=0.8):
    out = []
    for row in range(rows):
        n = rows - row + 1
        for k in range(n):
            out.append(gem(cx + (k - (n - 1) / 2) * 50 * s, base - row * 34 * s, s))
    return "".join(out)


def chest(cx, base, w, h, open_lid, fill):
    x0, x1, top = cx - w / 2, cx + w / 2, base - h
    out = [f'<rect x="{x0:.1f}" y="{top:.1f}" width="{w:.1f}" height="{h:.1f}" rx="8" fill="{WOOD}" stroke="{WOOD_LINE}" stroke-width="4"/>',
           f'<rect x="{x0:.1f}" y="{top + h * 0.3:.1f}" width="{w:.1f}" height="{h * 0.14:.1f}" fill="{GOLD}" stroke="{GOLD_LINE}" stroke-width="2.5"/>',
           f'<rect x="{cx - 12:.1f}" y="{top + h * 0.26:.1f}" width="24" height="{h * 0.3:.1f}" rx="4" fill="{GOLD}" stroke="{GOLD_LINE}" stroke-width="2.5"/>']
    for x in (x0 + 14, x1 - 14):
        out.append(f'<line x1="{x:.1f}" y1="{top:.1f}" x2="{x:.1f}" y2="{base:.1f}" stroke="{WOOD_DARK}" stroke-width="5"/>')
    if open_lid:
        out.insert(0, f'<path d="M {x0 + 6:.1f} {top:.1f} L {x0 + 18:.1f} {top - h * 0.75:.1f} Q {cx:.1f} {top - h * 1.05:.1f} {x1 - 18:.1f} {top - h * 0.75:.1f} L {x1 - 6:.1f} {top:.1f} Z" '
                          f'fill="{WOOD_DARK}" stroke="{WOOD_LINE}" stroke-width="4"/>')
        out.insert(1, fill)
    return "".join(out)


def sack(cx, base, w, h):
    top = base - h
    return (f'<path d="M {cx - w * 0.18:.1f} {top + h * 0.12:.1f} Q {cx - w * 0.62:.1f} {top + h * 0.45:.1f} {cx - w * 0.5:.1f} {base - 8:.1f} '
            f'Q {cx:.1f} {base + 8:.1f} {cx + w * 0.5:.1f} {base - 8:.1f} Q {cx + w * 0.62:.1f} {top + h * 0.45:.1f} {cx + w * 0.18:.1f} {top + h * 0.12:.1f} Z" '
            f'fill="#C99A5B" stroke="#6E4A20" stroke-width="4"/>'
            f'<path d="M {cx - w * 0.2:.1f} {top + h * 0.12:.1f} L {cx - w * 0.3:.1f} {top:.1f} L {cx + w * 0.3:.1f} {top:.1f} L {cx + w * 0.2:.1f} {top + h * 0.12:.1f} Z" '
            f'fill="#B8864A" stroke="#6E4A20" stroke-width="4"/>' + upright_coin(cx, top + h * 0.58, w * 0.2))


def sparkles(k, colour="#FFFFFF"):
    out = []
    for i in range(k):
        a = i * 2.4
        x, y, r = 128 + 96 * math.cos(a), 120 + 70 * math.sin(a), 7 + (i % 3) * 3
        out.append(f'<path d="M {x:.1f} {y - r:.1f} L {x + r * 0.3:.1f} {y - r * 0.3:.1f} L {x + r:.1f} {y:.1f} L {x + r * 0.3:.1f} {y + r * 0.3:.1f} '
                   f'L {x:.1f} {y + r:.1f} L {x - r * 0.3:.1f} {y + r * 0.3:.1f} L {x - r:.1f} {y:.1f} L {x - r * 0.3:.1f} {y - r * 0.3:.1f} Z" fill="{colour}" opacity="0.95"/>')
    return "".join(out)


def document(body, glow):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'<defs><radialGradient id="g"><stop offset="0" stop-color="{glow}" stop-opacity="0.75"/>'
            f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient></defs>\n'
            '<ellipse cx="128" cy="132" rx="124" ry="110" fill="url(#g)"/>\n'
            '<ellipse cx="128" cy="226" rx="96" ry="14" fill="#000" opacity="0.14"/>\n' + body + '\n</svg>\n')


def coins(n):
    base = 214
    if n == 1:
        body = stack(112, base, 4, 34) + coin(178, base + 4, 28) + upright_coin(150, base - 80, 30)
    elif n == 2:
        body = stack(84, base, 5, 32) + stack(160, base, 4, 32) + upright_coin(122, base - 100, 30)
    elif n == 3:
        body = stack(64, base, 5, 30) + stack(128, base - 4, 8, 30) + stack(192, base, 6, 30)
    elif n == 4:
        body = pile(128, base, 190, 4, 20)
    elif n == 5:
        body = pile(128, base, 210, 5, 20) + upright_coin(128, base - 110, 24)
    elif n == 6:
        body = sack(128, base - 4, 150, 150) + pile(128, base + 4, 200, 2, 18)
    elif n == 7:
        body = sack(104, base - 6, 140, 160) + stack(190, base, 7, 20) + pile(110, base + 6, 150, 1, 18)
    elif n == 8:
        body = chest(128, base, 176, 92, True, pile(128, base - 92, 150, 3, 18))
    elif n == 9:
        body = chest(128, base, 186, 96, True, pile(128, base - 96, 170, 4, 18)) + coin(44, base + 4, 18) + coin(214, base + 2, 18)
    else:
        body = (chest(128, base - 6, 196, 100, True, pile(128, base - 106, 180, 5, 18) + upright_coin(128, base - 190, 24))
                + stack(36, base + 8, 4, 18) + stack(222, base + 8, 5, 18))
    return document(body + sparkles(max(0, n - 3)), "#FFE27A")


def diamonds(n):
    base = 204
    if n == 1:
        body = gem(128, base - 62, 2.3)
    elif n == 2:
        body = gem(90, base - 44, 1.8) + gem(170, base - 58, 2.0)
    elif n == 3:
        body = gem(68, base - 36, 1.5) + gem(188, base - 36, 1.5) + gem(128, base - 76, 2.0)
    elif n <= 5:
        body = gem_pile(128, base, n - 1, 0.95)
    elif n <= 7:
        body = gem_pile(128, base, n - 2, 0.85) + gem(128, base - (n - 2) * 30 - 36, 1.2)
    else:
        body = chest(128, base + 10, 190, 96, True, gem_pile(128, base - 84, n - 6, 0.75)) + gem(38, base + 4, 0.7) + gem(218, base + 4, 0.7)
    return document(body + sparkles(max(1, n - 2)), "#FFC2E4")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "ui")
    for n in range(1, 11):
        with open(os.path.join(out, f"store_coins_{n}.svg"), "w") as f:
            f.write(coins(n))
        with open(os.path.join(out, f"store_diamonds_{n}.svg"), "w") as f:
            f.write(diamonds(n))


if __name__ == "__main__":
    main()
