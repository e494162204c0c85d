#!/usr/bin/env python3
"""Writes the light and dark icon themes from one description.

Every icon is drawn on a 24 px grid with one 2 px round stroke. The drawings name their colours by
role; each look maps the roles to its own colours (dark-on-light for the light look, light-on-dark
for the dark one). The generated files are committed, so the build never needs this script:
    python3 scripts/make-icons.py
"""

import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Colour roles: F foreground, R and C the anaglyph pair (red, cyan), G good, A attention, B notice,
# W marks drawn on a filled accent, K marks drawn on the attention colour.
LOOKS = {
    "light-style": {
        "comment": "Light Icon themes",
        "F": "#2f3542", "R": "#d7263d", "C": "#0e93a8", "G": "#2a9148",
        "A": "#e3a008", "B": "#2a78d2", "W": "#ffffff", "K": "#2f3542",
    },
    "dark-style": {
        "comment": "Dark Icon themes",
        "F": "#e4e6eb", "R": "#ff5f6d", "C": "#3fd0e4", "G": "#5ccb7c",
        "A": "#f2c14e", "B": "#5aa6f2", "W": "#ffffff", "K": "#2f3542",
    },
}


def gear(cx, cy, outer, inner, teeth, twist=0.0):
    """A closed gear outline: flat-topped teeth between an inner and an outer radius."""
    points = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = twist + i * step
        for angle, radius in ((a - 0.30 * step, inner), (a - 0.17 * step, outer), (a + 0.17 * step, outer),
                              (a + 0.30 * step, inner)):
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return "M" + " L".join("%.2f %.2f" % p for p in points) + " Z"


# Reusable parts, in icon coordinates.
PICTURE = '<rect x="3" y="4" width="18" height="16" rx="2"/>' \
          '<path d="M3 17 L8.5 12 L12.5 15.5 L15.5 13 L21 18"/>' \
          '<circle cx="8.5" cy="8.5" r="1.5" fill="F" stroke="none"/>'
SMALL_PICTURE = '<rect x="2" y="3" width="14" height="12" rx="2"/>' \
                '<path d="M2 12.5 L6 9 L9 11.5 L11.5 9.5 L16 13"/>' \
                '<circle cx="6" cy="6.8" r="1.3" fill="F" stroke="none"/>'
STACK_BACK = '<path d="M7 3 H19 a2 2 0 0 1 2 2 V15"/>'
PAGE = '<path d="M14 3 H7 a2 2 0 0 0 -2 2 V19 a2 2 0 0 0 2 2 H17 a2 2 0 0 0 2 -2 V8 Z"/><path d="M14 3 V8 H19"/>'
FOLDER = '<path d="M3 6 a2 2 0 0 1 2 -2 H8.6 a1 1 0 0 1 .8 .4 L11 6.5 H19 a2 2 0 0 1 2 2 V18 a2 2 0 0 1 -2 2 ' \
         'H5 a2 2 0 0 1 -2 -2 Z"/>'
FLOPPY = '<path d="M4 5 a2 2 0 0 1 2 -2 H16 L20 7 V19 a2 2 0 0 1 -2 2 H6 a2 2 0 0 1 -2 -2 Z"/>' \
         '<path d="M8 3 V7.5 H15 V3"/><path d="M7.5 21 V15 H16.5 V21"/>'
LENS = '<circle cx="10.5" cy="10.5" r="6.5"/><path d="M15.3 15.3 L21 21"/>'
EYE = '<path d="M2 12 C5 6.5 8.5 5 12 5 S19 6.5 22 12 C19 17.5 15.5 19 12 19 S5 17.5 2 12 Z"/>' \
      '<circle cx="12" cy="12" r="3"/>'
FRAME_FAINT = '<rect x="4" y="4" width="16" height="16" rx="1.5" stroke-opacity="0.35"/>'


def corner(flip_x, flip_y):
    """Top-left bracket and block, mirrored into the wanted corner."""
    t = ""
    if flip_x or flip_y:
        t = ' transform="translate(%d %d) scale(%d %d)"' % (24 if flip_x else 0, 24 if flip_y else 0,
                                                            -1 if flip_x else 1, -1 if flip_y else 1)
    return FRAME_FAINT + '<g%s><path d="M4 12 V4 H12"/><rect x="7.5" y="7.5" width="4" height="4" rx="0.5" ' \
                         'fill="F" stroke="none"/></g>' % t


def arrow(direction):
    d = {"up": "M12 20 V4 M6 10 L12 4 L18 10", "down": "M12 4 V20 M6 14 L12 20 L18 14",
         "next": "M4 12 H20 M14 6 L20 12 L14 18", "previous": "M20 12 H4 M10 6 L4 12 L10 18"}[direction]
    return '<path d="%s"/>' % d


ICONS = {
    # Pictures and the sequence.
    "image-x-generic": PAGE + '<path d="M8 18 L10.5 14.5 L12.5 16.5 L14 15 L16 18"/>'
                              '<circle cx="9.5" cy="11" r="1.3" fill="F" stroke="none"/>',
    "single-view": PICTURE,
    "add-images": SMALL_PICTURE + '<path d="M19 14.5 V22 M15.25 18.25 H22.75"/>',
    "load-images": STACK_BACK + '<rect x="3" y="7" width="14" height="14" rx="2"/>'
                                '<path d="M3 18 L7 14 L10 16.5 L12.5 14.5 L17 18.5"/>'
                                '<circle cx="7" cy="11" r="1.3" fill="F" stroke="none"/>',
    "load-images-2": FOLDER + '<path d="M7 17 L10 13.5 L12.5 16 L14 14.5 L17 17"/>',
    "load-interlaced-image": STACK_BACK + '<rect x="3" y="7" width="14" height="14" rx="2"/>'
                                          '<path d="M7.5 7 V21 M12.5 7 V21"/>',
    "interlace": '<rect x="3" y="4" width="18" height="16" rx="2"/>'
                 '<path d="M7 4 V20 M15 4 V20" stroke="R"/><path d="M11 4 V20 M19 4 V20" stroke="C"/>'
                 '<rect x="3" y="4" width="18" height="16" rx="2"/>',
    "duplicate": '<path d="M16 6 V5 a2 2 0 0 0 -2 -2 H5 a2 2 0 0 0 -2 2 V14 a2 2 0 0 0 2 2 H6"/>'
                 '<rect x="8" y="8" width="13" height="13" rx="2"/><path d="M14.5 11.5 V17.5 M11.5 14.5 H17.5"/>',
    "swap-sequence": '<path d="M4 8 H20 M16 4 L20 8 L16 12"/><path d="M20 16 H4 M8 12 L4 16 L8 20"/>',
    "trim-sequence": '<path d="M10 4 V20 M14 4 V20"/><path d="M2 12 H7.5 M5 9 L8 12 L5 15"/>'
                     '<path d="M22 12 H16.5 M19 9 L16 12 L19 15"/>',
    "extend-sequence": '<path d="M10 4 V20 M14 4 V20"/><path d="M7.5 12 H2 M5 9 L2 12 L5 15"/>'
                       '<path d="M16.5 12 H22 M19 9 L22 12 L19 15"/>',
    "stretch-vertically": '<path d="M4 3 H20 M4 21 H20"/><path d="M12 6.5 V17.5 M8.5 10 L12 6.5 L15.5 10 '
                          'M8.5 14 L12 17.5 L15.5 14"/>',
    "eye": EYE,
    "eye-barred": EYE + '<path d="M4 3 L20 21"/>',
    "edit-delete": '<path d="M3.5 6.5 H20.5 M9 6.5 V4 a1 1 0 0 1 1 -1 H14 a1 1 0 0 1 1 1 V6.5"/>'
                   '<path d="M5.5 6.5 L6.5 19.2 a2 2 0 0 0 2 1.8 H15.5 a2 2 0 0 0 2 -1.8 L18.5 6.5"/>'
                   '<path d="M10 10.5 V17 M14 10.5 V17"/>',
    "edit-delete-2": SMALL_PICTURE + '<path d="M15.5 15.5 L21.5 21.5 M21.5 15.5 L15.5 21.5" stroke="R"/>',
    "edit-delete-3": '<path d="M8.5 5 H20 a1.5 1.5 0 0 1 1.5 1.5 V17.5 a1.5 1.5 0 0 1 -1.5 1.5 H8.5 L2.5 12 Z"/>'
                     '<path d="M11.5 9 L17.5 15 M17.5 9 L11.5 15"/>',
    # Anaglyph previews.
    "anaglyph-view": '<path d="M2 10 V8 a3 3 0 0 1 3 -3"/><path d="M22 10 V8 a3 3 0 0 0 -3 -3"/>'
                     '<rect x="2" y="10" width="8.5" height="7" rx="2" fill="R" fill-opacity="0.85"/>'
                     '<rect x="13.5" y="10" width="8.5" height="7" rx="2" fill="C" fill-opacity="0.85"/>'
                     '<path d="M10.5 12.5 Q12 11 13.5 12.5"/>',
    "anaglyph": '<circle cx="9" cy="12" r="6" stroke="R" fill="R" fill-opacity="0.3"/>'
                '<circle cx="15" cy="12" r="6" stroke="C" fill="C" fill-opacity="0.3"/>',
    "gray-anaglyph": '<circle cx="9" cy="12" r="6" fill="F" fill-opacity="0.45"/>'
                     '<circle cx="15" cy="12" r="6" fill="F" fill-opacity="0.15"/>',
    "overlapped-images": '<rect x="2.5" y="3.5" width="13" height="11" rx="2" fill="F" fill-opacity="0.15"/>'
                         '<rect x="8.5" y="9.5" width="13" height="11" rx="2" fill="F" fill-opacity="0.15"/>',
    # Preview zoom.
    "zoom-in": LENS + '<path d="M10.5 7.5 V13.5 M7.5 10.5 H13.5"/>',
    "zoom-out": LENS + '<path d="M7.5 10.5 H13.5"/>',
    "system-search": LENS,
    "zoom-fit-best": '<path d="M3 8.5 V3 H8.5 M15.5 3 H21 V8.5 M21 15.5 V21 H15.5 M8.5 21 H3 V15.5"/>'
                     '<rect x="8" y="8" width="8" height="8" rx="1"/>',
    "zoom-original": '<path d="M14 3 H21 V10 M21 3 L14 10 M10 21 H3 V14 M3 21 L10 14"/>',
    # Print tools.
    "angle-top-left": corner(False, False),
    "angle-top-right": corner(True, False),
    "angle-bottom-left": corner(False, True),
    "angle-bottom-right": corner(True, True),
    "bandings": '<rect x="5.5" y="5" width="4" height="14" fill="F" fill-opacity="0.4" stroke="none"/>'
                '<rect x="14.5" y="5" width="4" height="14" fill="F" fill-opacity="0.4" stroke="none"/>'
                '<rect x="3" y="4" width="18" height="16" rx="2"/>',
    "pitch-test": '<rect x="3" y="3" width="18" height="18" rx="2"/>'
                  '<path d="M6.5 6.5 V13.5 M9 6.5 V13.5 M12 6.5 V13.5 M15.5 6.5 V13.5 M19.5 6.5 V13.5"/>'
                  '<path d="M6.5 17.5 H14"/>',
    "depth-tool": '<path d="M7 3 V11 M3 7 H11" stroke="R"/><path d="M17 13 V21 M13 17 H21" stroke="C"/>'
                  '<path d="M10 14 L14 10" stroke-dasharray="0.1 3"/>',
    "depth-tool-reset": '<path d="M5.6 8.5 A7.5 7.5 0 1 1 4.5 12"/><path d="M4.5 4 V8.8 H9.3"/>'
                        '<path d="M12 9.5 V14.5 M9.5 12 H14.5" stroke="R"/>',
    "measure-tool": '<path d="M2.8 16.2 L16.2 2.8 L21.2 7.8 L7.8 21.2 Z"/>'
                    '<path d="M6.5 12.5 L8.5 14.5 M9.5 9.5 L12 12 M12.5 6.5 L14.5 8.5"/>',
    "color-picker": '<path d="M13 7 L17 11"/><path d="M15 9 L6.5 17.5 L4 20 L6.5 17.5"/>'
                    '<path d="M14.5 8.5 L6 17 L5 19 L7 18 L15.5 9.5"/>'
                    '<path d="M14 6 L16.5 3.5 a2.12 2.12 0 0 1 3 3 L18 9 Z" fill="F"/>',
    "depth-of-field": '<rect x="12" y="7" width="8" height="10" fill="F" fill-opacity="0.25" stroke="none"/>'
                      '<path d="M5 4 Q8.5 12 5 20 Q1.5 12 5 4 Z"/><path d="M9 12 H10"/>'
                      '<path d="M12 6 V18 M20 6 V18"/><path d="M14.5 12 H17.5"/>',
    "depth-of-field-2": '<path d="M12 3 L21 7.5 L12 12 L3 7.5 Z"/><path d="M3 12 L12 16.5 L21 12"/>'
                        '<path d="M3 16.5 L12 21 L21 16.5"/>',
    "stereo-base": '<circle cx="6" cy="9" r="3.5" stroke="R"/><circle cx="18" cy="9" r="3.5" stroke="C"/>'
                   '<path d="M3 18 H21 M6 15.5 L3 18 L6 20.5 M18 15.5 L21 18 L18 20.5"/>',
    # Simulation.
    "simulate": '<path d="M12 3 L20 7.5 V16.5 L12 21 L4 16.5 V7.5 Z"/><path d="M4 7.5 L12 12 L20 7.5 M12 12 V21"/>',
    "screenshot": '<path d="M3 8.5 a2 2 0 0 1 2 -2 H7.5 L9 4 H15 L16.5 6.5 H19 a2 2 0 0 1 2 2 V18 a2 2 0 0 1 -2 2 '
                  'H5 a2 2 0 0 1 -2 -2 Z"/><circle cx="12" cy="13" r="3.5"/>',
    "video": '<rect x="2" y="6.5" width="13.5" height="11" rx="2"/><path d="M15.5 10.5 L22 7 V17 L15.5 13.5"/>',
    "cogs": '<path d="%s"/><circle cx="9.5" cy="9.5" r="2"/><path d="%s"/>'
            % (gear(9.5, 9.5, 7.0, 5.0, 8), gear(17.5, 17.5, 4.6, 3.2, 6, 0.26)),
    "preferences-system": '<path d="M3 6 H8.5 M13.5 6 H21 M3 12 H13.5 M18.5 12 H21 M3 18 H5.5 M10.5 18 H21"/>'
                          '<circle cx="11" cy="6" r="2.5"/><circle cx="16" cy="12" r="2.5"/>'
                          '<circle cx="8" cy="18" r="2.5"/>',
    # Files and places.
    "document": PAGE,
    "document-new": '<path d="M12 21 H7 a2 2 0 0 1 -2 -2 V5 a2 2 0 0 1 2 -2 H14 L19 8 V12"/><path d="M14 3 V8 H19"/>'
                    '<path d="M18 15 V22 M14.5 18.5 H21.5"/>',
    "document-open": '<path d="M3 18 V6 a2 2 0 0 1 2 -2 H8.6 a1 1 0 0 1 .8 .4 L11 6.5 H17 a2 2 0 0 1 2 2 V10"/>'
                     '<path d="M3 18 L5.6 11.3 A2 2 0 0 1 7.5 10 H20.6 a1 1 0 0 1 .95 1.3 L19.4 18.6 '
                     'A2 2 0 0 1 17.5 20 H5 A2 2 0 0 1 3 18 Z"/>',
    "document-save": FLOPPY,
    "media-floppy": FLOPPY,
    "document-save-as": '<path d="M12 21 H6 a2 2 0 0 1 -2 -2 V5 a2 2 0 0 1 2 -2 H16 L20 7 V9.5"/>'
                        '<path d="M8 3 V7.5 H15 V3"/><path d="M7.5 21 V15 H12"/>'
                        '<path d="M14 21.5 L14.8 18.2 L20 13 a1.77 1.77 0 0 1 2.5 2.5 L17.3 20.7 Z"/>',
    "folder": FOLDER,
    "folder-new": FOLDER + '<path d="M12 10 V17 M8.5 13.5 H15.5"/>',
    "folder-remote": '<path d="M3 5 a2 2 0 0 1 2 -2 H8.6 a1 1 0 0 1 .8 .4 L11 5.5 H19 a2 2 0 0 1 2 2 V12 '
                     'a2 2 0 0 1 -2 2 H5 a2 2 0 0 1 -2 -2 Z"/><path d="M12 14 V17.5"/><circle cx="12" cy="19.5" r="2"/>'
                     '<path d="M3 19.5 H10 M14 19.5 H21"/>',
    "computer": '<rect x="2.5" y="4" width="19" height="12" rx="2"/><path d="M12 16 V20 M7.5 20 H16.5"/>',
    "user-desktop": '<rect x="2.5" y="4" width="19" height="16" rx="2"/><path d="M2.5 16 H21.5"/>'
                    '<rect x="6" y="7.5" width="2.5" height="2.5" fill="F" stroke="none"/>'
                    '<rect x="6" y="11.5" width="2.5" height="2.5" fill="F" stroke="none"/>',
    "user-home": '<path d="M3 11.5 L12 4 L21 11.5"/><path d="M5.5 9.5 V20 H10 V14.5 H14 V20 H18.5 V9.5"/>',
    "drive-harddisk": '<path d="M3 14 L5.6 6.4 A2 2 0 0 1 7.5 5 H16.5 A2 2 0 0 1 18.4 6.4 L21 14"/>'
                      '<rect x="3" y="14" width="18" height="6" rx="2"/>'
                      '<circle cx="17" cy="17" r="1.2" fill="F" stroke="none"/><path d="M6.5 17 H12"/>',
    "file-dialog-detailed-view": '<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M3 9.5 H21 M3 14.5 H21 '
                                 'M9 4 V20"/>',
    "file-dialog-list-view": '<path d="M9 6 H21 M9 12 H21 M9 18 H21"/>'
                             '<circle cx="4.5" cy="6" r="1.5" fill="F" stroke="none"/>'
                             '<circle cx="4.5" cy="12" r="1.5" fill="F" stroke="none"/>'
                             '<circle cx="4.5" cy="18" r="1.5" fill="F" stroke="none"/>',
    # Locks, menus, navigation.
    "field-locked": '<rect x="4.5" y="10.5" width="15" height="10.5" rx="2"/><path d="M8 10.5 V7.5 a4 4 0 0 1 8 0 '
                    'V10.5"/><circle cx="12" cy="15.75" r="1.5" fill="F" stroke="none"/>',
    "field-unlocked": '<rect x="4.5" y="10.5" width="15" height="10.5" rx="2"/><path d="M8 10.5 V7.5 a4 4 0 0 1 '
                      '7.75 -1.4"/><circle cx="12" cy="15.75" r="1.5" fill="F" stroke="none"/>',
    "hamburger-menu": '<path d="M4 6 H20 M4 12 H20 M4 18 H20"/>',
    "more": '<circle cx="5" cy="12" r="2" fill="F" stroke="none"/><circle cx="12" cy="12" r="2" fill="F" '
            'stroke="none"/><circle cx="19" cy="12" r="2" fill="F" stroke="none"/>',
    "menu-collapse": '<path d="M6 12 L12 6 L18 12 M6 18 L12 12 L18 18"/>',
    "menu-expand": '<path d="M6 6 L12 12 L18 6 M6 12 L12 18 L18 12"/>',
    "go-up": arrow("up"),
    "go-down": arrow("down"),
    "go-next": arrow("next"),
    "go-previous": arrow("previous"),
    "application-exit": '<path d="M13 4 H6 a2 2 0 0 0 -2 2 V18 a2 2 0 0 0 2 2 H13"/>'
                        '<path d="M9.5 12 H21 M17 8 L21 12 L17 16"/>',
    "help-about": '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="7.75" r="1.4" fill="F" stroke="none"/>'
                  '<path d="M12 11 V17"/>',
    "system-licence": '<path d="M11 21 H7 a2 2 0 0 1 -2 -2 V5 a2 2 0 0 1 2 -2 H17 a2 2 0 0 1 2 2 V9"/>'
                      '<path d="M8.5 7 H15.5 M8.5 10.5 H12.5"/><circle cx="16" cy="14.5" r="3.5"/>'
                      '<path d="M14 17.5 L13.5 22 L16 20.7 L18.5 22 L18 17.5"/>',
    # Dialog buttons and message boxes.
    "dialog-apply": '<path d="M4.5 12.5 L9.5 17.5 L19.5 6.5"/>',
    "dialog-ok": '<path d="M4.5 12.5 L9.5 17.5 L19.5 6.5" stroke="G"/>',
    "dialog-yes": '<circle cx="12" cy="12" r="9" stroke="G"/><path d="M7.75 12.25 L10.75 15.25 L16.25 9.25" '
                  'stroke="G"/>',
    "dialog-no": '<circle cx="12" cy="12" r="9" stroke="R"/><path d="M9 9 L15 15 M15 9 L9 15" stroke="R"/>',
    "dialog-cancel": '<circle cx="12" cy="12" r="9"/><path d="M5.7 18.3 L18.3 5.7"/>',
    "dialog-close": '<path d="M6 6 L18 18 M18 6 L6 18"/>',
    "dialog-error": '<circle cx="12" cy="12" r="10" fill="R" stroke="none"/>'
                    '<path d="M8.5 8.5 L15.5 15.5 M15.5 8.5 L8.5 15.5" stroke="W"/>',
    "dialog-warning": '<path d="M12 3 L21.5 20 H2.5 Z" fill="A" stroke="A"/><path d="M12 9 V14" stroke="K"/>'
                      '<circle cx="12" cy="17" r="1.3" fill="K" stroke="none"/>',
    "dialog-information": '<circle cx="12" cy="12" r="10" fill="B" stroke="none"/>'
                          '<circle cx="12" cy="7.5" r="1.4" fill="W" stroke="none"/><path d="M12 11 V17" stroke="W"/>',
    "dialog-question": '<circle cx="12" cy="12" r="10" fill="B" stroke="none"/>'
                       '<path d="M9.25 9.5 a2.75 2.75 0 1 1 3.9 2.5 C12.4 12.4 12 13 12 13.8 V14.2" stroke="W"/>'
                       '<circle cx="12" cy="17.25" r="1.3" fill="W" stroke="none"/>',
}

# The program's own mark: the same in both looks, also the main window's icon.
APPLICATION = '<rect x="1.5" y="1.5" width="21" height="21" rx="5" fill="#262a33" stroke="#6b7385" stroke-width="1"/>' \
              '<circle cx="9.5" cy="12" r="5.5" fill="#e8394a" fill-opacity="0.9"/>' \
              '<circle cx="14.5" cy="12" r="5.5" fill="#22c3d6" fill-opacity="0.8"/>' \
              '<path d="M6 4.5 V19.5 M12 4.5 V19.5 M18 4.5 V19.5" stroke="#ffffff" stroke-opacity="0.45" ' \
              'stroke-width="1" fill="none"/>'

NAMES = sorted(list(ICONS) + ["application-icon"])


def colour(body, look):
    for role in "FRCGAWBK":
        for attribute in ("fill", "stroke"):
            body = body.replace('%s="%s"' % (attribute, role), '%s="%s"' % (attribute, look[role]))
    return body


def svg(body, look):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            '<g fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">\n'
            '%s\n</g>\n</svg>\n') % (look["F"], colour(body, look).replace("><", ">\n<"))


def application_svg(size):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 24 24">\n%s\n</svg>\n'
            % (size, size, APPLICATION.replace("><", ">\n<")))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main():
    assert len(NAMES) == 83, len(NAMES)
    for theme, look in LOOKS.items():
        base = os.path.join(ROOT, "resources", "icons", theme)
        write(os.path.join(base, "index.theme"),
              "[Icon Theme]\nName=%s\nComment=%s\nDirectories=actions/24\n\n"
              "[actions/24]\nSize=24\nContext=Actions\nType=Scalable\n" % (theme, look["comment"]))
        for name, body in ICONS.items():
            write(os.path.join(base, "actions", "24", name + ".svg"), svg(body, look))
        write(os.path.join(base, "actions", "24", "application-icon.svg"), application_svg(24))
    write(os.path.join(ROOT, "resources", "images", "Anaglyph.svg"), application_svg(64))

    entries = []
    for theme in LOOKS:
        entries.append("        <file>icons/%s/index.theme</file>" % theme)
        entries.append("        <file>icons/%s/style.qss</file>" % theme)
        entries += ["        <file>icons/%s/actions/24/%s.svg</file>" % (theme, n) for n in NAMES]
    write(os.path.join(ROOT, "resources", "themes.qrc"),
          '<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/">\n%s\n    </qresource>\n</RCC>\n'
          % "\n".join(entries))


if __name__ == "__main__":
    main()
