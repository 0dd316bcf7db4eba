"""scripts/make-zip: the same files give the same zip, whatever their
times, permissions or the order they were made in; each entry is dated the
given time, carries only MS-DOS attributes, is marked as made on NTFS, and
a Chinese name is stored in UTF-8 with the flag that tells unzippers so and
an Info-ZIP Unicode Path field; Info-ZIP's unzip and Python both read the
names as written.
    python3 make_zip_test.py MAKE_ZIP
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

make_zip = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def stage(folder, files, mtime, mode):
    for name in files:
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(("content of " + name).encode() * 50)
        os.chmod(path, mode)
        os.utime(path, (mtime, mtime))


files = ["qqsend.exe", "使用说明.txt", "SHA256SUMS.txt"] + [f"示例图片/{n}.jpg" for n in range(1, 16)]
# 2026-01-02 03:04:06 UTC (zip dates count seconds in twos).
epoch = "1767323046"
with tempfile.TemporaryDirectory() as work:
    a, b = os.path.join(work, "a"), os.path.join(work, "b")
    stage(a, files, 1_000_000_000, 0o644)
    stage(b, list(reversed(files)), 1_700_000_000, 0o600)
    zips = []
    for folder in (a, b):
        out = folder + ".zip"
        subprocess.run([sys.executable, make_zip, out, epoch, folder], check=True)
        with open(out, "rb") as f:
            zips.append(f.read())
    check(zips[0] == zips[1], "two folders with the same files gave different zips")

    with zipfile.ZipFile(a + ".zip") as archive:
        infos = archive.infolist()
        names = [i.filename for i in infos]
        expected = ["SHA256SUMS.txt", "qqsend.exe", "使用说明.txt", "示例图片/"] + \
                   [f"示例图片/{n}.jpg" for n in range(1, 16)]
        check(names == expected, f"entries in the order {names}")
        for info in infos:
            check(info.date_time == (2026, 1, 2, 3, 4, 6), f"{info.filename} dated {info.date_time}")
            check(info.create_system == 11, f"{info.filename} made on system {info.create_system}")
            attributes = 0x10 if info.filename.endswith("/") else 0x20  # directory, archive
            check(info.external_attr == attributes,
                  f"{info.filename} has attributes {info.external_attr:#x}")
            ascii_name = info.filename.isascii()
            check(bool(info.flag_bits & 0x800) != ascii_name,
                  f"{info.filename}: UTF-8 flag {info.flag_bits & 0x800:#x}")
        by_name = {i.filename: i for i in infos}
        check(by_name["qqsend.exe"].extra == b"", "an ASCII name has extra fields")
        # 0x7075, 5 + 16 bytes, version 1, CRC-32 of the name's UTF-8, the name.
        guide_utf8 = "使用说明.txt".encode()
        check(by_name["使用说明.txt"].extra ==
              bytes.fromhex("7570 1500 01 57cf38db".replace(" ", "")) + guide_utf8,
              f"the guide's extra field is {by_name['使用说明.txt'].extra.hex()}")
        check(archive.read("使用说明.txt") == "content of 使用说明.txt".encode() * 50,
              "a file's content did not survive")

    # Info-ZIP's unzip, which does not heed the UTF-8 flag, lists and
    # unpacks the names as written.
    unzip = shutil.which("unzip")
    check(unzip is not None, "no unzip to read the zip with")
    if unzip:
        listed = subprocess.run([unzip, "-Z1", a + ".zip"], capture_output=True, check=True).stdout
        check(listed.decode("utf-8", "replace").splitlines() == expected,
              f"unzip lists {listed!r}")
        out = os.path.join(work, "unzipped")
        subprocess.run([unzip, "-q", a + ".zip", "-d", out], check=True)
        check(os.path.isfile(os.path.join(out, "示例图片", "15.jpg")), "unzip made other names")

    # A time before 1980, which zip cannot hold, is dated 1980-01-01.
    early = os.path.join(work, "early.zip")
    subprocess.run([sys.executable, make_zip, early, "0", a], check=True)
    with zipfile.ZipFile(early) as archive:
        check(archive.infolist()[0].date_time == (1980, 1, 1, 0, 0, 0), "epoch 0 not dated 1980")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
