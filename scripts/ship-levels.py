#!/usr/bin/env python3
"""Ships levels that `brimlo-levels generate` proposed: each chosen candidate becomes the next map
of the play order (content/Levels/LevelController<N>.json and .csv, content/registry/Map/Map_<N>.json
and its rows in content/registry/GameResources.json).

    scripts/ship-levels.py CANDIDATES_DIR SPEC...

Each SPEC is INDEX[:THEME][:own], in play order: candidate INDEX, drawn in THEME (default the
candidate's own), `own` when the map must own its theme. The maps are numbered on from the
highest order shipped. Nothing is written unless every candidate is found.
"""
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")
THEMES = ("Toilet", "Football", "Captain", "Dog")


def entity_id(text):
    """The entity id hash of a text (ASCII): two interleaved djb2 sums over its UTF-16 units."""
    a = b = 5381
    units = [ord(c) for c in text]
    i = 0
    while i < len(units):
        a = ((a * 33) ^ units[i]) & 0xFFFFFFFF
        if i + 1 >= len(units):
            break
        b = ((b * 33) ^ units[i + 1]) & 0xFFFFFFFF
        i += 2
    r = (a + b * 1566083941) & 0xFFFFFFFF
    return r - (1 << 32) if r >= 1 << 31 else r


def write(path, text):
    part = path + ".part"
    with open(part, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(part, path)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    folder, specs = argv[1], argv[2:]
    with open(os.path.join(folder, "candidates.json"), encoding="utf-8") as f:
        candidates = {c["index"]: c for c in json.load(f)}
    registry_path = os.path.join(CONTENT, "registry", "GameResources.json")
    with open(registry_path, encoding="utf-8") as f:
        registry_text = f.read()
    orders = [int(m) for m in re.findall(r'"order": (\d+)\}', registry_text.split('"MapOrders"')[1].split("]")[0])]
    order = max(orders)
    plans = []
    for spec in specs:
        parts = spec.split(":")
        index = int(parts[0])
        if index not in candidates:
            sys.stderr.write(f"ship-levels: candidate {index} is not in {folder}/candidates.json\n")
            return 2
        theme = candidates[index]["theme"]
        own = False
        for p in parts[1:]:
            if p == "own":
                own = True
            elif p in THEMES:
                theme = p
            else:
                sys.stderr.write(f"ship-levels: '{p}' in '{spec}' is neither a theme nor 'own'\n")
                return 2
        order += 1
        plans.append((index, order, theme, own))
    map_rows, order_rows = [], []
    for index, number, theme, own in plans:
        c = candidates[index]
        with open(os.path.join(folder, f"Candidate{index}.json"), encoding="utf-8") as f:
            template = f.read()
        with open(os.path.join(folder, f"Candidate{index}.csv"), encoding="utf-8") as f:
            layout = f.read()
        template = template.replace(f'"name": "Candidate{index}"', f'"name": "Level{number}"', 1)
        template = template.replace(f'"layout": "Levels/Candidate{index}"', f'"layout": "Levels/LevelController{number}"')
        name = f"Map_{number:02d}"
        write(os.path.join(CONTENT, "Levels", f"LevelController{number}.json"), template)
        write(os.path.join(CONTENT, "Levels", f"LevelController{number}.csv"), layout)
        entry = {"map": {"Name": name, "MapPrefab": f"Levels/LevelController{number}", "order": number, "Theme": theme,
                         "EnableTipLine": True, "MustOwnTheTheme": own, "MaxDegreeToEnableAutoAim": c.get("autoAim", 1.0)}}
        write(os.path.join(CONTENT, "registry", "Map", f"{name}.json"), json.dumps(entry, indent=2) + "\n")
        key = entity_id("Map" + name)
        if f'"key": {key},' in registry_text:
            sys.stderr.write(f"ship-levels: the id of {name} ({key}) is already in the registry\n")
            return 2
        map_rows.append(f'    {{"key": {key}, "asset": "Map/{name}.json"}}')
        order_rows.append(f'    {{"key": {key}, "order": {number}}}')
    # New rows go after the last row of each table, keeping the tables in play order.
    def extend(text, table, rows):
        start = text.index(f'"{table}": [')
        end = text.index("\n  ]", start)
        return text[:end] + ",\n" + ",\n".join(rows) + text[end:]
    registry_text = extend(registry_text, "AllMapSettings", map_rows)
    registry_text = extend(registry_text, "MapOrders", order_rows)
    write(registry_path, registry_text)
    for index, number, theme, own in plans:
        print(f"Map_{number:02d}: candidate {index}, {theme}{', must own' if own else ''}, "
              f"{candidates[index]['share'] * 100:.2f}%")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
