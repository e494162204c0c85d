#!/usr/bin/env python3
"""Lists what is left to translate in Qt translation files.

Run after `make translations` (lupdate): prints every message that is unfinished, vanished or obsolete,
empty, or whose translation lost a placeholder (%1, %n, ...) or an accelerator (&) of its source, as
    file: context: "source": what is wrong
and exits with 1 when there is any, 0 when every message is done.
    python3 scripts/check-translations.py translations/ondrix_*.ts
"""

import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:L?\d+|n)")
# An accelerator is a single & before a letter or digit; "&&" is a literal ampersand.
ACCELERATOR = re.compile(r"(?<!&)&(?!&)(?=\w)")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text or "")))


def problems(message):
    source = message.findtext("source") or ""
    translation = message.find("translation")
    if translation is None:
        return ["no translation"]
    kind = translation.get("type")
    if kind in ("unfinished", "vanished", "obsolete"):
        return [kind]
    forms = [f.text or "" for f in translation.findall("numerusform")] if message.get("numerus") == "yes" \
        else [translation.text or ""]
    found = []
    for form in forms:
        if not form.strip() and source.strip():
            found.append("empty translation")
        missing = [p for p in placeholders(source) if p not in placeholders(form)]
        if message.get("numerus") == "yes" and "%n" in missing and len(forms) > 1 and form is forms[0]:
            # The singular form may spell the number out.
            missing.remove("%n")
        if missing:
            found.append("lost " + ", ".join(missing))
        added = [p for p in placeholders(form) if p not in placeholders(source)]
        if added:
            found.append("added " + ", ".join(added))
        if bool(ACCELERATOR.search(source)) != bool(ACCELERATOR.search(form)):
            found.append("accelerator differs")
    return found


def main(paths):
    bad = 0
    for path in paths:
        root = ET.parse(path).getroot()
        for context in root.iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                for problem in problems(message):
                    bad += 1
                    print('%s: %s: "%s": %s' % (path, name, message.findtext("source"), problem))
    if bad:
        print("%d message(s) to finish" % bad, file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
