#!/usr/bin/python3
"""Checks the layers of the program's folders from their #include lines.

Every library folder may include headers of its own folder and of folders
listed before it (the folder list runs from the lowest layer up, a sub-folder
before the folder that holds it, never above it); what it
includes, its library must link. The engine's folders include no wxWidgets
header and no folder outside the engine, so the engine builds and runs without
a display. A file belongs to the longest listed folder its path starts with, so
a new folder is checked as soon as it is listed.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".ipp"}
# Top-level folders that hold no library of the program: no library includes them.
NOT_LIBRARIES = ("tests", "bench", "tools")


def owner(path, folders):
    """The longest listed folder that the relative path lies in, or None."""
    best = None
    for folder in folders:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def read_libraries(listing):
    """folder -> (library, libraries it links directly), from the build's listing;
    a library of no folder of its own is listed under "-" and only carries links."""
    libraries = {}
    for line in pathlib.Path(listing).read_text().splitlines():
        fields = line.split()
        if len(fields) >= 2:
            libraries[fields[0] if fields[0] != "-" else "-" + fields[1]] = (fields[1], set(fields[2:]))
    return libraries


def linked_closure(library, links_of):
    seen, todo = set(), [library]
    while todo:
        for linked in links_of.get(todo.pop(), ()):
            if linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


def problems(source, folders, engine, libraries):
    rank = {folder: index for index, folder in enumerate(folders)}
    links_of = {library: links for library, links in libraries.values()}
    found = [f"the folder list ranks {folder} above its parent folder {parent}"
             for folder in folders for parent in folders
             if folder.startswith(parent + "/") and rank[folder] > rank[parent]]
    for folder in folders:
        root = source / folder
        if not root.is_dir():
            continue
        for file in sorted(root.rglob("*")):
            relative = file.relative_to(source).as_posix()
            if file.suffix not in SOURCE_SUFFIXES or owner(relative, folders) != folder:
                continue
            for line_number, (bracket, name) in enumerate_includes(file):
                where = f"{relative}:{line_number}"
                if folder in engine and name.startswith("wx/"):
                    found.append(f"{where}: the engine folder {folder} includes the wxWidgets header {name}")
                    continue
                if bracket == "<":
                    continue
                if name.split("/")[0] in NOT_LIBRARIES:
                    found.append(f"{where}: {folder} includes {name}, which no library of the program holds")
                    continue
                target = owner(name, folders)
                if target is None or target == folder:
                    continue
                if rank[target] > rank[folder]:
                    found.append(f"{where}: {folder} includes {name} from {target}, a higher layer")
                if folder in engine and target not in engine:
                    found.append(f"{where}: the engine folder {folder} includes {name} from {target}, outside the engine")
                if folder in libraries and target in libraries:
                    library, target_library = libraries[folder][0], libraries[target][0]
                    if target_library not in linked_closure(library, links_of):
                        found.append(f"{where}: {library} includes {name} without linking {target_library}")
                elif folder in libraries:
                    found.append(f"{where}: {folder} includes {name} from {target}, which holds no library")
    return found


def enumerate_includes(file):
    text = file.read_text(errors="replace")
    for match in INCLUDE.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, (match.group(1), match.group(2))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--folders", required=True, help="the library folders, lowest layer first, ';'-separated")
    parser.add_argument("--engine", required=True, help="the engine's folders, ';'-separated")
    parser.add_argument("--libraries", required=True, help="the build's listing: folder library linked...")
    arguments = parser.parse_args()
    folders = [folder for folder in arguments.folders.split(";") if folder]
    engine = {folder for folder in arguments.engine.split(";") if folder}
    found = problems(pathlib.Path(arguments.source), folders, engine, read_libraries(arguments.libraries))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
