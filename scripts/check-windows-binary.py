#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that a Windows binary is whole and is the one that ships: a PE file
for the machine MACHINE (x64 or x86), whose headers, sections, symbol table
and signature all lie within the file, and whose export table holds exactly
the names that the .def file DEF gives it (without DEF: no exports).

usage: scripts/check-windows-binary.py FILE MACHINE [DEF]

Exits 0 when the binary holds, 1 with a line that says what is wrong when it
does not, and 2 on wrong usage. A link or a copy cut short leaves a file that
fails here, however fresh its time: scripts/make-windows-release.sh checks
each binary before it signs it and before it packs it.
"""

import re
import struct
import sys

MACHINES = {"x64": (0x8664, 0x20B), "x86": (0x14C, 0x10B)}
EXPORT_DIRECTORY = 0
SECURITY_DIRECTORY = 4


class NotWhole(Exception):
    pass


class Image:
    """A PE file's bytes, read with the bounds of the file checked."""

    def __init__(self, data):
        self.data = data

    def unpack(self, layout, offset, what):
        end = offset + struct.calcsize(layout)
        if offset < 0 or end > len(self.data):
            raise NotWhole(f"{what} ends at byte {end}, beyond the file's {len(self.data)} bytes")
        return struct.unpack_from(layout, self.data, offset)

    def within(self, offset, size, what):
        if offset + size > len(self.data):
            raise NotWhole(f"{what} ends at byte {offset + size}, "
                           f"beyond the file's {len(self.data)} bytes")

    def text(self, offset, what):
        end = self.data.find(b"\0", offset)
        if offset >= len(self.data) or end < 0:
            raise NotWhole(f"{what} runs past the end of the file")
        return self.data[offset:end].decode("latin-1")


class PortableExecutable:
    """A PE file of the machine MACHINE, checked to lie within its bytes."""

    def __init__(self, image, machine):
        self.image = image
        optional, optional_size, symbols = self.read_file_header(machine)
        magic = self.read_optional_header(optional, optional_size, machine)
        self.directories = self.read_directories(optional, magic, optional_size)
        if symbols:
            self.check_symbol_table(*symbols)
        offset, size = self.directory(SECURITY_DIRECTORY)
        if size:
            # The signature's offset is one in the file, not in memory.
            image.within(offset, size, "the signature")

    def read_file_header(self, machine):
        """The optional header's offset and size, and the symbol table's place
        and count, if it has one."""
        (magic,) = self.image.unpack("<2s", 0, "the DOS header")
        if magic != b"MZ":
            raise NotWhole("not a PE file: no MZ header")
        (pe,) = self.image.unpack("<I", 0x3C, "the DOS header")
        (signature, found, sections, symbols, symbol_count, optional_size) = self.image.unpack(
            "<4sHHxxxxIIH", pe, "the file header")
        if signature != b"PE\0\0":
            raise NotWhole("not a PE file: no PE signature")
        expected = MACHINES[machine][0]
        if found != expected:
            raise NotWhole(f"machine 0x{found:04x}, not {machine} (0x{expected:04x})")
        self.sections = self.read_sections(pe + 24 + optional_size, sections)
        return pe + 24, optional_size, (symbols, symbol_count) if symbols else None

    def read_optional_header(self, optional, size, machine):
        (magic,) = self.image.unpack("<H", optional, "the optional header")
        if magic != MACHINES[machine][1]:
            raise NotWhole(f"optional header 0x{magic:x}, not that of {machine}")
        self.image.within(optional, size, "the optional header")
        (headers_size,) = self.image.unpack("<I", optional + 60, "the optional header")
        self.image.within(0, headers_size, "the headers")
        return magic

    def check_symbol_table(self, offset, count):
        # 18 bytes a symbol, then the string table, which starts with its size.
        strings = offset + 18 * count
        (strings_size,) = self.image.unpack("<I", strings, "the symbol table")
        self.image.within(strings, strings_size, "the string table")

    def directory(self, index):
        """The address and size of a data directory; 0, 0 where there is none."""
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def read_sections(self, table, count):
        sections = []
        for index in range(count):
            header = table + 40 * index
            (name, virtual_size, address, raw_size, raw) = self.image.unpack(
                "<8sIIII", header, "the section table")
            name = name.rstrip(b"\0").decode("latin-1")
            self.image.within(raw, raw_size, f"section {name}")
            sections.append((address, max(virtual_size, raw_size), raw, raw_size))
        return sections

    def read_directories(self, optional, magic, optional_size):
        count_at = optional + (92 if magic == 0x10B else 108)
        (count,) = self.image.unpack("<I", count_at, "the optional header")
        if count_at + 4 + 8 * count > optional + optional_size:
            raise NotWhole("the data directories run past the optional header")
        return [self.image.unpack("<II", count_at + 4 + 8 * index, "the data directories")
                for index in range(count)]

    def offset(self, address, what):
        """The file offset of ADDRESS, an address relative to the image."""
        for start, size, raw, raw_size in self.sections:
            if start <= address < start + size:
                if address - start >= raw_size:
                    raise NotWhole(f"{what} lies in no byte of the file")
                return raw + address - start
        raise NotWhole(f"{what} lies in no section")

    def exports(self):
        """The DLL name and the exported names, or None without an export table."""
        address, size = self.directory(EXPORT_DIRECTORY)
        if not size:
            return None
        table = self.offset(address, "the export table")
        (name, names_count, names) = self.image.unpack(
            "<12xI8xI4xI", table, "the export table")
        library = self.image.text(self.offset(name, "the DLL's name"), "the DLL's name")
        listed = self.offset(names, "the export names") if names_count else 0
        exported = set()
        for index in range(names_count):
            (entry,) = self.image.unpack("<I", listed + 4 * index, "the export names")
            exported.add(self.image.text(self.offset(entry, "an export name"), "an export name"))
        return library, exported


def definition(path, machine):
    """The DLL name and the export names of a .def file, as the link writes them:
    the name after ==, or else the name, which on x64 loses its @N."""
    library = None
    exported = set()
    in_exports = False
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.split(";", 1)[0].split()
            if not words:
                continue
            if words[0] == "LIBRARY":
                library = words[1].strip('"') if len(words) > 1 else None
                in_exports = False
            elif words[0] == "EXPORTS":
                in_exports = True
                words = words[1:]
            if in_exports and words and "NONAME" not in words:
                name = words[words.index("==") + 1] if "==" in words else words[0].split("=")[0]
                exported.add(re.sub(r"@[0-9]+$", "", name) if machine == "x64" else name)
    return library, exported


def check(path, machine, def_path):
    with open(path, "rb") as file:
        binary = PortableExecutable(Image(file.read()), machine)
    found = binary.exports()
    if def_path is None:
        if found and found[1]:
            raise NotWhole(f"exports {', '.join(sorted(found[1]))}, and should export nothing")
        return
    library, expected = definition(def_path, machine)
    if found is None:
        raise NotWhole(f"has no export table; {def_path} gives it {len(expected)} names")
    name, exported = found
    if library is not None and name != library:
        raise NotWhole(f"its export table names the DLL {name}, not {library}")
    if exported != expected:
        missing = ", ".join(sorted(expected - exported)) or "none"
        extra = ", ".join(sorted(exported - expected)) or "none"
        raise NotWhole(f"exports differ from {def_path}: missing {missing}; extra {extra}")


def main(arguments):
    if len(arguments) not in (2, 3) or arguments[1] not in MACHINES:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    path = arguments[0]
    try:
        check(path, arguments[1], arguments[2] if len(arguments) == 3 else None)
    except NotWhole as fault:
        print(f"{path}: {fault}", file=sys.stderr)
        return 1
    except OSError as fault:
        print(f"{fault.filename}: {fault.strerror}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
