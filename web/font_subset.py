#!/usr/bin/env python3
"""Cuts the CJK font down to the characters the game can show: every character in the content
files and in the program's own sources (its interface strings), plus printable ASCII."""
import argparse
import os
import sys

TEXT_SUFFIXES = {".json", ".xml", ".txt", ".cpp", ".h", ".csv", ".md"}


def characters(roots):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update("\u00a0\u2026\u2014\u00b7\u3000")  # spacing and marks the layout itself may add
    for root in roots:
        if not os.path.isdir(root):
            sys.exit(f"font_subset: {root} is not a folder")
        for folder, _, files in os.walk(root):
            for name in files:
                if os.path.splitext(name)[1].lower() not in TEXT_SUFFIXES:
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="ignore") as f:
                    chars.update(ch for ch in f.read() if ch.isprintable() and ord(ch) >= 0x20)
    return "".join(sorted(chars))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--font", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--sources", nargs="+", required=True)
    args = ap.parse_args()
    try:
        from fontTools import subset
    except ImportError:
        sys.exit("font_subset: fontTools is missing (Debian: python3-fonttools; scripts/setup.sh web installs it)")
    if not os.path.isfile(args.font):
        sys.exit(f"font_subset: the font {args.font} does not exist (Debian: fonts-wqy-microhei)")
    text = characters(args.sources)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    tmp = args.out + ".tmp"
    options = subset.Options()
    options.font_number = 0
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    subset.save_font(font, tmp, options)
    os.replace(tmp, args.out)
    print(f"font_subset: {len(text)} characters, {os.path.getsize(args.out)} bytes")


if __name__ == "__main__":
    main()
