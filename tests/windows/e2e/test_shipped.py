"""What is shipped beside the behaviour: the zip's native style plugin, and
the application manifest, the icon and the version block in quoteshow.exe,
read from its resources."""

import glob
import os
import struct
import xml.etree.ElementTree as ElementTree
import zipfile

from suite import BUILD

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def resources_of_type(path, type_id):
    """{name id: data} of a 64-bit PE file's resources of that type: the
    resource section's three levels (type, name, language), first language."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[pe:pe + 4] == b"PE\0\0"
    section_count, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    assert struct.unpack_from("<H", data, optional)[0] == 0x20B, "not PE32+"
    # Data directory 2 (resources), after 112 bytes of PE32+ optional header.
    resources_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
    if not resources_rva:
        return {}
    sections = [struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8) for i in range(section_count)]

    def offset(rva):
        return next(raw + rva - va for size, va, raw_size, raw in sections if va <= rva < va + max(size, raw_size))

    root = offset(resources_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, directory + 12)
        return [struct.unpack_from("<II", data, directory + 16 + 8 * i) for i in range(named + numbered)]

    found = {}
    for type_name, names in entries(root):
        if type_name != type_id:
            continue
        for name, languages in entries(root + (names & 0x7FFFFFFF)):
            language_entry = entries(root + (languages & 0x7FFFFFFF))[0][1]
            rva, size = struct.unpack_from("<II", data, root + language_entry)
            found[name] = data[offset(rva):offset(rva) + size]
    return found


def version_blocks(data, at=0):
    """(key, value, children) of the version resource's block at `at`: a
    length, a value length (in characters for text), a type (1: text), the
    key in UTF-16 and the value and the children, each on a 4-byte boundary."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = data.index(b"\0\0", at + 6)
    while (end - at - 6) % 2:
        end = data.index(b"\0\0", end + 1)
    key = data[at + 6:end].decode("utf-16-le")
    start = (end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = data[start:start + size]
    if kind == 1:
        value = value.decode("utf-16-le").rstrip("\0")
    children = []
    child = (start + size + 3) & ~3
    while child < at + length:
        children.append(version_blocks(data, child))
        child = (child + struct.unpack_from("<H", data, child)[0] + 3) & ~3
    return key, value, children


def version_block(path):
    """The fixed file and product versions as (major, minor, build,
    revision), and the strings of each string table."""
    versions = resources_of_type(path, RT_VERSION)
    assert list(versions) == [1]
    key, fixed, children = version_blocks(versions[1])
    assert key == "VS_VERSION_INFO"
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    assert signature == 0xFEEF04BD
    strings = {table_key.upper(): {name: value for name, value, _ in table}
               for block_key, _, tables in children if block_key == "StringFileInfo"
               for table_key, _, table in tables}
    return ((file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF),
            (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16, product_ls & 0xFFFF), strings)


def test_version_block_in_the_program_and_the_installer(program, request):
    """Fixed file and product version major.minor.0.revision, and the texts
    FileVersion and ProductVersion with the minor in two digits and the
    revision in four: 2.0.0.4 and "2.00.0004" for 2.0.4; the installer
    carries the same."""
    major, minor, revision = (int(part) for part in BUILD["version"].split("."))
    text = f"{major}.{minor:02d}.{revision:04d}"
    installers = glob.glob(os.path.join(request.config.getoption("installer_dir"), "quoteshow-*-setup.exe"))
    assert installers, "no installer: the windows.package test (scripts/package-windows.sh) makes it"
    for path in (program, installers[0]):
        file_version, product_version, strings = version_block(path)
        assert file_version == product_version == (major, minor, 0, revision), path
        assert list(strings) == ["040904B0"], path
        assert strings["040904B0"]["FileVersion"] == text, path
        assert strings["040904B0"]["ProductVersion"] == text, path

    # What the program's title is made of.
    names = version_block(program)[2]["040904B0"]
    assert BUILD["title"] == (f'{names["ProductName"]}- {names["FileDescription"]}, '
                              f'Vers {BUILD["version"]} by {names["CompanyName"]}')


def test_manifest_in_the_program(program):
    manifests = resources_of_type(program, RT_MANIFEST)
    # One manifest, id 1: the one the system reads for a program.
    assert list(manifests) == [1]
    root = ElementTree.fromstring(manifests[1])
    values = {element.tag.split("}")[1]: (element.text or "").strip() for element in root.iter()}
    supported = [element.get("Id") for element in root.iter() if element.tag.endswith("}supportedOS")]
    assert supported == [WINDOWS_10_AND_11]
    assert values["dpiAwareness"] == "PerMonitorV2"
    assert values["dpiAware"] == "true/pm"
    assert values["longPathAware"] == "true"
    level = next(element for element in root.iter() if element.tag.endswith("}requestedExecutionLevel"))
    assert (level.get("level"), level.get("uiAccess")) == ("asInvoker", "false")


def test_icon_in_the_program(program):
    """The icon group's images as (size, bits per pixel): the classic
    16-colour and 2-colour ones and the 32-bit ones for larger and scaled
    screens, 256 x 256 as a PNG."""
    groups = resources_of_type(program, RT_GROUP_ICON)
    assert len(groups) == 1
    group = next(iter(groups.values()))
    icons = resources_of_type(program, RT_ICON)
    images = set()
    for i in range(struct.unpack_from("<H", group, 4)[0]):
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        size = width or 256
        assert (height or 256) == size
        data = icons[icon_id]
        if size == 256:
            assert data.startswith(b"\x89PNG\r\n\x1a\n")
            # IHDR: 256 x 256, 8 bits a channel, red, green, blue and alpha.
            assert struct.unpack_from(">IIBB", data, 16) == (256, 256, 8, 6)
        else:
            header_size, bitmap_width, bitmap_height, _, bitmap_bits = struct.unpack_from("<IiiHH", data, 0)
            assert (header_size, bitmap_width, bitmap_height, bitmap_bits) == (40, size, 2 * size, bits)
        images.add((size, bits))
    assert images == {(16, 4), (32, 4), (32, 1), (24, 32), (48, 32), (256, 32)}


def test_zip_holds_the_native_style(request):
    found = glob.glob(os.path.join(request.config.getoption("installer_dir"), "quoteshow-*-windows-x64.zip"))
    assert len(found) == 1, "no zip: the windows.package test (scripts/package-windows.sh) makes it"
    folder = os.path.basename(found[0])[:-len(".zip")]
    names = zipfile.ZipFile(found[0]).namelist()
    # Qt's plain Windows style without it: a flat grey button.
    assert f"{folder}/styles/qwindowsvistastyle.dll" in names
    assert f"{folder}/platforms/qwindows.dll" in names
