#!/usr/bin/env python3
"""Names the functions and objects that the installed headers declare and the library hides.

    hidden_declarations.py INCLUDE_DIRECTORY LIBRARY

A driver that calls what a header declares must be able to link it. Declarations that need no
definition from the library are left out: those with a body, inline, constexpr, deleted, defaulted
or pure ones, templates, and friends. The exit status is 1 when anything is hidden.
"""

import json
import pathlib
import subprocess
import sys
import tempfile

FUNCTIONS = {
    "FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl"
}
TEMPLATES = {
    "FunctionTemplateDecl", "ClassTemplateDecl", "ClassTemplatePartialSpecializationDecl",
    "VarTemplateDecl", "TypeAliasTemplateDecl", "FriendDecl"
}
SCOPES = {"NamespaceDecl", "LinkageSpecDecl", "CXXRecordDecl", "ClassTemplateSpecializationDecl"}


def top_level_trees(source, include):
    """The dumped trees of the declarations that stand outside everything else in the headers.

    The dump names a node's file only where it differs from the one named before, so the file is
    followed through every line, and only the trees of the headers' own declarations are read.
    """
    command = ["clang++", "-std=c++20", "-fsyntax-only", "-I", include, "-Xclang", "-ast-dump=json",
               source]
    dump = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    file = previous = ""
    lines = None
    for line in dump.stdout:
        if line.startswith("    {"):
            lines, start_file, own_file = [], file, None
        if lines is not None:
            lines.append(line)
        stripped = line.lstrip()
        if line.startswith('      "range"'):
            own_file = own_file or start_file  # where the declaration itself stands
        if stripped.startswith('"file": "') and not previous.endswith('"includedFrom": {'):
            file = json.loads(stripped.removeprefix('"file": ').rstrip(",\n"))
            if lines is not None and own_file is None:
                own_file = file
        previous = stripped.rstrip()
        if lines is not None and line.rstrip() in ("    }", "    },"):
            if (own_file or start_file).startswith(include):
                yield start_file, json.loads("".join(lines).rstrip().rstrip(","))
            lines = None
    if dump.wait() != 0:
        raise RuntimeError(f"clang++ failed on {source}")


def needs_definition(node):
    if any(node.get(flag) for flag in ("inline", "constexpr", "isImplicit", "explicitlyDeleted",
                                       "explicitlyDefaulted", "pure")):
        return False
    return not any(child.get("kind") == "CompoundStmt" for child in node.get("inner", []))


class Declarations:
    def __init__(self, include):
        self.include = include
        self.needed = {}  # mangled name: file
        self.defined = set()
        self.file = ""

    # Follows the file as the dump names it: in the order in which it prints the places.
    def note_file(self, node):
        places = [node.get("loc", {}), node.get("range", {}).get("begin", {}),
                  node.get("range", {}).get("end", {})]
        for place in places:
            for part in (place.get("spellingLoc"), place.get("expansionLoc"), place):
                if part and "file" in part:
                    self.file = part["file"]

    def walk(self, node, scope="", collect=True):
        self.note_file(node)
        kind = node.get("kind")
        if kind in TEMPLATES or (kind == "NamespaceDecl" and "name" not in node):
            collect = False
        mangled = node.get("mangledName")
        is_object = kind == "VarDecl" and scope in SCOPES and "init" not in node and (
            node.get("storageClass") == "extern" or scope != "NamespaceDecl")
        if collect and mangled and (kind in FUNCTIONS or kind == "VarDecl"):
            ours = self.file.startswith(self.include)
            internal = node.get("storageClass") == "static" and scope == "NamespaceDecl"
            if (kind in FUNCTIONS or is_object) and needs_definition(node) and ours and not internal:
                self.needed.setdefault(mangled, self.file)
            else:
                self.defined.add(mangled)
        if kind in FUNCTIONS or kind == "VarDecl" or kind not in SCOPES | {"TranslationUnitDecl"}:
            collect = False
        for child in node.get("inner", []):
            self.walk(child, kind, collect)


def main(include, library):
    include = str(pathlib.Path(include).resolve()) + "/"
    declarations = Declarations(include)
    with tempfile.TemporaryDirectory() as work:
        source = pathlib.Path(work, "all.cpp")
        headers = sorted(path.relative_to(include) for path in pathlib.Path(include).rglob("*.h"))
        source.write_text("".join(f'#include "{header}"\n' for header in headers))
        for file, tree in top_level_trees(str(source), include):
            declarations.file = file
            declarations.walk(tree, "TranslationUnitDecl")
    symbols = subprocess.run(["nm", "-D", "--defined-only", library], check=True,
                             capture_output=True, text=True).stdout
    exported = {line.split()[-1] for line in symbols.splitlines() if line.strip()}
    hidden = sorted((file, name) for name, file in declarations.needed.items()
                    if name not in declarations.defined and name not in exported)
    for file, name in hidden:
        readable = subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip()
        print(f"{file[len(include):]}: {readable}")
    if hidden:
        print(f"{len(hidden)} of {len(declarations.needed)} declared are not exported")
    return 1 if hidden else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
