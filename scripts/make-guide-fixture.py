#!/usr/bin/env python3
"""Writes the guide screenshots' fixture: a sequence of generated views and a project on them.

Usage: make-guide-fixture.py FOLDER
The views show three discs at different depths over a gradient, shifted from view to view as a
camera on a rail would see them. Nothing but the standard library is needed.
"""
import struct
import sys
import zlib
from pathlib import Path

WIDTH, HEIGHT, VIEWS = 600, 400, 8


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 6))
    png += chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def view(index):
    # (centre x, centre y, radius, colour, parallax in pixels per view): behind, in and before the print plane.
    discs = [(170, 150, 70, (40, 90, 200), -6), (300, 220, 80, (230, 170, 30), 0), (430, 170, 60, (200, 50, 60), 7)]
    shift = index - (VIEWS - 1) / 2

    def pixel(x, y):
        for cx, cy, r, colour, parallax in reversed(discs):
            dx, dy = x - (cx + parallax * shift), y - cy
            if dx * dx + dy * dy <= r * r:
                return colour
        return (200 - y * 80 // HEIGHT, 220 - y * 60 // HEIGHT, 235)

    return pixel


def main():
    folder = Path(sys.argv[1]).resolve()
    folder.mkdir(parents=True, exist_ok=True)
    files = []
    for i in range(VIEWS):
        name = folder / f"view{i + 1:02d}.png"
        write_png(name, WIDTH, HEIGHT, view(i))
        files.append(f'   <file enabled="true">{name}</file>')
    print_png = folder / "poster.png"
    project = f"""<project>
 <print>
  <opticalPitch>60</opticalPitch>
  <horizontalResolution>720</horizontalResolution>
  <verticalResolution>720</verticalResolution>
  <width>6</width>
  <height>4</height>
  <layoutOption>FIT</layoutOption>
  <marginsPosition>INSIDE</marginsPosition>
  <marginWidth>0.25</marginWidth>
  <marginHeight>0.25</marginHeight>
  <image>
   <files>
{chr(10).join(files)}
   </files>
   <sideImagesToBlend>0</sideImagesToBlend>
  </image>
 </print>
 <simulation>
  <interlacingDistance>20</interlacingDistance>
  <angleOfView>30</angleOfView>
  <inputImageFileName>{print_png}</inputImageFileName>
 </simulation>
 <pitch-test>
  <startPitch>59.5</startPitch>
  <endPitch>60.5</endPitch>
  <horizontalResolution>720</horizontalResolution>
  <verticalResolution>720</verticalResolution>
  <width>4</width>
  <height>2</height>
 </pitch-test>
</project>
"""
    (folder / "poster.ondrix").write_text(project, encoding="utf-8")


if __name__ == "__main__":
    main()
