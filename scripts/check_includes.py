#!/usr/bin/env python3
"""Fails on any #include edge outside the layer and module rules in scripts/include-rules.txt.

Reads every C++ file under engine/, sdk/, game/, apps/, tests/, bench/ and fuzz/, resolves each
`#include "..."` the way the compiler does (the including file's folder, the include folders the
rules name for it, then the project root) and checks the edge against the rules: apps -> game -> sdk -> engine,
a one-way order of modules inside engine/, the layers each test, benchmark and fuzz tree may use,
and SDL headers only inside the SDL backend and the browser's (emscripten) headers only inside the
web backend, and the `keep` lines that bar files or folders from others inside a layer. Each
failure names the file, the line and the edge.

Usage: check_includes.py [--root DIR] [--rules FILE]
"""

import argparse
import pathlib
import re
import sys

SCANNED = ("engine", "sdk", "game", "apps", "tests", "bench", "fuzz")
EXTENSIONS = {".h", ".hh", ".hpp", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SDL_HEADER = re.compile(r"^SDL2?(?:$|[/_.])")
EMSCRIPTEN_HEADER = re.compile(r"^emscripten(?:$|[/_.])")


class Rules:
    def __init__(self, path):
        self.path = path
        self.layers = []
        self.modules = []
        self.sdl = []
        self.emscripten = []
        self.trees = {}
        self.search = []  # (path prefix, [include folders])
        self.app_uses = {}  # app -> the other apps whose files it may include
        self.keep_out = []  # ([path prefixes], [path prefixes they may not include])
        for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            name, sep, values = line.partition(":")
            name, values = name.strip(), values.split()
            if not sep or not values:
                raise SystemExit(f"{path}:{number}: expected 'name: value ...', got '{raw.strip()}'")
            if name == "layers":
                self.layers = values
            elif name == "engine":
                self.modules = values
            elif name == "sdl":
                self.sdl = values
            elif name == "emscripten":
                self.emscripten = values
            elif name.startswith("tree "):
                self.trees[name[len("tree "):].strip()] = values
            elif name.startswith("app "):
                self.app_uses[name[len("app "):].strip()] = values
            elif name.startswith("search "):
                self.search.append((name[len("search "):].strip(), values))
            elif name.startswith("keep "):
                self.keep_out.append((name[len("keep "):].split(), values))
            else:
                raise SystemExit(f"{path}:{number}: unknown rule '{name}'")
        for needed, value in (("layers", self.layers), ("engine", self.modules), ("sdl", self.sdl)):
            if not value:
                raise SystemExit(f"{path}: no '{needed}:' line")


def unit_of(rel):
    """The unit a project path belongs to: (kind, name), e.g. ("module", "core"), ("layer", "sdk"),
    ("app", "brimlo"), ("tree", "tests/engine"); None for a path outside every scanned tree."""
    parts = rel.parts
    if len(parts) < 2:
        return None
    top = parts[0]
    if top == "engine":
        if len(parts) < 3:
            return ("module", "")
        if parts[1] == "backend":
            return ("module", "backend/" + parts[2]) if len(parts) > 3 else ("module", "backend")
        return ("module", parts[1])
    if top in ("sdk", "game"):
        return ("layer", top)
    if top == "apps":
        return ("app", parts[1]) if len(parts) > 2 else ("app", "")
    if top == "tests":
        if parts[1] == "support" and len(parts) > 3:
            return ("tree", "tests/support/" + parts[2])  # the support code of one layer's tests
        return ("tree", "tests/" + parts[1]) if len(parts) > 2 else ("tree", "tests")
    if top in ("bench", "fuzz"):
        return ("tree", top)
    return None


def describe(unit):
    kind, name = unit
    return {
        "module": f"engine module '{name}'",
        "layer": f"layer '{name}'",
        "app": f"app '{name}'",
        "tree": f"'{name}'",
    }[kind]


def layer_of(unit):
    kind, name = unit
    if kind == "module":
        return "engine"
    if kind == "layer":
        return name
    if kind == "app":
        return "apps"
    return None


def why_forbidden(rules, src, dst):
    """None when src may include dst, else the reason."""
    if src == dst:
        return None
    src_kind, src_name = src
    dst_kind, dst_name = dst
    if src_kind == "module" and src_name not in rules.modules:
        return f"{describe(src)} is not in the module order of {rules.path.name}"
    if dst_kind == "module" and dst_name not in rules.modules:
        return f"{describe(dst)} is not in the module order of {rules.path.name}"
    if src_kind == "tree":
        allowed = rules.trees.get(src_name)
        if allowed is None:
            return f"{describe(src)} has no rule in {rules.path.name}"
        dst_layer = layer_of(dst)
        if dst_kind == "tree" and dst_name in allowed:
            return None
        if dst_layer is not None and dst_layer in allowed:
            return None
        return f"{describe(src)} may include only {', '.join(allowed)}"
    src_layer = layer_of(src)
    dst_layer = layer_of(dst)
    if dst_layer is None:
        return f"{describe(dst)} is not part of any layer"
    if rules.layers.index(dst_layer) > rules.layers.index(src_layer):
        return f"{src_layer} sits below {dst_layer} (layers, bottom first: {' -> '.join(rules.layers)})"
    if src_kind == "app" and dst_kind == "app" and dst_name not in rules.app_uses.get(src_name, []):
        return f"an app may include only its own folder's files and those of the apps its rule names"
    if src_kind == "module" and dst_kind == "module":
        if rules.modules.index(dst_name) > rules.modules.index(src_name):
            return (f"'{dst_name}' sits above '{src_name}' in the engine's module order "
                    f"({' < '.join(rules.modules)})")
    return None


def under(rel, prefix):
    """Whether a project path is the file or inside the folder that a rule names."""
    prefix = prefix.rstrip("/")
    return rel == prefix or rel.startswith(prefix + "/")


def why_kept_out(rules, src_rel, dst_rel):
    """None unless a keep rule bars the source file from the included one, else the reason."""
    for sources, targets in rules.keep_out:
        source = next((s for s in sources if under(src_rel, s)), None)
        target = next((t for t in targets if under(dst_rel, t)), None)
        if source and target:
            return f"{source} is kept from {target} ({rules.path.name}: keep {' '.join(sources)})"
    return None


def resolve(rules, root, file, included):
    """The file an include names, searched as the compiler does: the including file's folder, the
    include folders the build gives files under that path, then the project root."""
    rel = file.relative_to(root).as_posix()
    candidates = [file.parent / included]
    for prefix, folders in rules.search:
        if rel.startswith(prefix.rstrip("/") + "/"):
            candidates.extend(root / folder / included for folder in folders)
    candidates.append(root / included)
    for candidate in candidates:
        if candidate.is_file():
            return candidate.resolve()
    return None


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=here.parent)
    parser.add_argument("--rules", type=pathlib.Path, default=None)
    args = parser.parse_args()
    root = args.root.resolve()
    rules = Rules(args.rules or root / "scripts" / "include-rules.txt")

    failures = []
    files = edges = 0
    for top in SCANNED:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in EXTENSIONS or not file.is_file():
                continue
            rel = file.relative_to(root)
            src = unit_of(rel)
            files += 1
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, included = match.groups()
                place = f"{rel.as_posix()}:{number}"
                edge = f'#include {bracket}{included}{">" if bracket == "<" else chr(34)}'
                if SDL_HEADER.match(included):
                    if not any(rel.as_posix().startswith(p.rstrip("/") + "/") for p in rules.sdl):
                        failures.append(f"{place}: forbidden edge {edge}: only {', '.join(rules.sdl)} may "
                                        f"include SDL headers")
                    continue
                if EMSCRIPTEN_HEADER.match(included):
                    if not any(rel.as_posix().startswith(p.rstrip("/") + "/") for p in rules.emscripten):
                        allowed = ", ".join(rules.emscripten) or "no file"
                        failures.append(f"{place}: forbidden edge {edge}: only {allowed} may include emscripten headers")
                    continue
                if bracket == "<":
                    continue
                target = resolve(rules, root, file, included)
                if target is None:
                    failures.append(f"{place}: {edge} does not resolve to a file of the project")
                    continue
                try:
                    dst = unit_of(target.relative_to(root))
                except ValueError:
                    dst = None
                if dst is None:
                    failures.append(f"{place}: {edge} resolves outside the checked trees ({target})")
                    continue
                edges += 1
                reason = why_forbidden(rules, src, dst) or why_kept_out(
                    rules, rel.as_posix(), target.relative_to(root).as_posix())
                if reason:
                    failures.append(f"{place}: forbidden edge {describe(src)} -> {describe(dst)} "
                                    f"({edge}): {reason}")

    for failure in failures:
        print(failure)
    if failures:
        print(f"include check: {len(failures)} forbidden include(s); the rules are in {rules.path}")
        return 1
    print(f"include check: {files} files, {edges} project includes, all within {rules.path.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
