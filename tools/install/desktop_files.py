#!/usr/bin/python3
"""Writes the desktop entry and the AppStream metainfo from the game's language table, so the
menu speaks the same fifteen languages as the game."""
import argparse
import csv
import sys
from xml.sax.saxutils import escape, quoteattr

# Table column -> locale as desktop entries and AppStream spell it.
LOCALES = {
    "Korean": "ko", "English": None, "Indonesia": "id", "ChineseSimplified": "zh_CN",
    "ChineseTraditional": "zh_TW", "Portuguese": "pt_BR", "Spanish": "es", "Russian": "ru",
    "German": "de", "French": "fr", "Turkish": "tr", "Italian": "it", "Japanese": "ja",
    "Thai": "th", "Vietnamese": "vi",
}
KEYS = ("APP_NAME", "APP_GENERIC_NAME", "APP_SUMMARY", "APP_KEYWORDS")


def read_table(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header, table = rows[0], {}
    for row in rows[2:]:
        if row and row[0] in KEYS:
            table[row[0]] = dict(zip(header[1:], row[1:]))
    missing = [k for k in KEYS if k not in table]
    if missing:
        sys.exit(f"desktop_files.py: {path} lacks {', '.join(missing)}")
    for key, cells in table.items():
        for column in LOCALES:
            if not cells.get(column):
                sys.exit(f"desktop_files.py: {key} has no {column} text")
    return table


def desktop_value(text):
    # Desktop entry strings escape backslashes and may not hold line breaks.
    return text.replace("\\", "\\\\").replace("\n", " ")


def localized(table, key, transform=lambda s: s):
    out = []
    for column, locale in LOCALES.items():
        value = transform(table[key][column])
        out.append((locale, value))
    return out


def write_desktop(table, app_id, path):
    keywords = lambda s: "".join(k.strip() + ";" for k in s.split(";") if k.strip())
    lines = ["[Desktop Entry]", "Type=Application"]
    for field, key, transform in (("Name", "APP_NAME", desktop_value),
                                  ("GenericName", "APP_GENERIC_NAME", desktop_value),
                                  ("Comment", "APP_SUMMARY", desktop_value),
                                  ("Keywords", "APP_KEYWORDS", keywords)):
        for locale, value in localized(table, key, transform):
            lines.append(f"{field}{'' if locale is None else '[' + locale + ']'}={value}")
    lines += [
        "Exec=embertide",
        f"Icon={app_id}",
        "Terminal=false",
        "Categories=Game;ActionGame;",
        "StartupNotify=true",
        "StartupWMClass=embertide",
        "PrefersNonDefaultGPU=false",
        "X-GNOME-UsesNotifications=true",
    ]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_metainfo(table, args, path):
    def tags(tag, key):
        out = []
        for locale, value in localized(table, key):
            lang = "" if locale is None else f" xml:lang={quoteattr(locale)}"
            out.append(f"  <{tag}{lang}>{escape(value)}</{tag}>")
        return out

    x = ['<?xml version="1.0" encoding="UTF-8"?>', '<component type="desktop-application">',
         f"  <id>{escape(args.id)}</id>", "  <metadata_license>CC0-1.0</metadata_license>",
         f"  <project_license>{escape(args.license)}</project_license>",
         "  <developer_name>The Embertide team</developer_name>"]
    x += tags("name", "APP_NAME")
    x += tags("summary", "APP_SUMMARY")
    x += ["  <description>",
          "    <p>A small 3D casual game about freezing when watched. At the far end of a sandy field stands "
          "a giant owl totem. While its head is turned away, hold the run button and your runner sprints "
          "towards the goal; let go and you freeze. When the owl turns round, anyone who moves is out.</p>",
          "    <p>A crowd of computer runners plays alongside you. The field thins out from day to day: "
          "reach the goal on the last day to win. Skins are earned from missions and chosen in the skin "
          "store. The game speaks fifteen languages.</p>",
          "  </description>",
          f"  <launchable type=\"desktop-id\">{escape(args.id)}.desktop</launchable>",
          f"  <url type=\"homepage\">{escape(args.homepage)}</url>",
          "  <categories><category>Game</category><category>ActionGame</category></categories>",
          "  <keywords>"]
    x += [f"    <keyword>{escape(k.strip())}</keyword>" for k in table["APP_KEYWORDS"]["English"].split(";") if k.strip()]
    x += ["  </keywords>",
          "  <provides>",
          "    <binary>embertide</binary>",
          "  </provides>",
          "  <recommends><control>pointing</control><control>touch</control></recommends>",
          "  <requires><display_length compare=\"ge\">360</display_length></requires>",
          "  <screenshots>",
          "    <screenshot type=\"default\">",
          "      <caption>A day on the field: run while the owl looks away</caption>",
          f"      <image type=\"source\" width=\"{args.shot_width}\" height=\"{args.shot_height}\">"
          f"{escape(args.screenshot_url)}</image>",
          "    </screenshot>",
          "  </screenshots>",
          # Owls shoot cartoon runners who move; the ads are the game's own.
          '  <content_rating type="oars-1.1">',
          '    <content_attribute id="violence-cartoon">moderate</content_attribute>',
          '    <content_attribute id="money-advertising">mild</content_attribute>',
          "  </content_rating>",
          "  <releases>",
          f"    <release version={quoteattr(args.version)} date={quoteattr(args.date)}/>",
          "  </releases>",
          "</component>"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(x) + "\n")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--csv", required=True)
    p.add_argument("--id", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--date", required=True)
    p.add_argument("--license", default="LicenseRef-proprietary")
    p.add_argument("--homepage", required=True)
    p.add_argument("--screenshot-url", required=True)
    p.add_argument("--shot-width", type=int, required=True)
    p.add_argument("--shot-height", type=int, required=True)
    p.add_argument("--desktop", required=True)
    p.add_argument("--metainfo", required=True)
    args = p.parse_args()
    table = read_table(args.csv)
    write_desktop(table, args.id, args.desktop)
    write_metainfo(table, args, args.metainfo)


if __name__ == "__main__":
    main()
