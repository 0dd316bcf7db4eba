"""scripts/make-zip: the same files give the same zip, whatever their
times, permissions or the order they were made in; each entry is dated the
given time, carries only MS-DOS attributes and no extra fields, and a Chinese
name is stored in UTF-8 with the flag that tells unzippers so.
    python3 make_zip_test.py MAKE_ZIP
"""
import os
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


files = ["qqsend.exe", "使用说明.txt", "SHA256SUMS"] + [f"示例图片/{n}.jpg" for n in range(1, 16)]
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
        expected = ["SHA256SUMS", "qqsend.exe", "使用说明.txt", "示例图片/"] + \
                   [f"示例图片/{n}.jpg" for n in range(1, 16)]
        check(names == expected, f"entries in the order {names}")
        for info in infos:
            check(info.date_time == (2026, 1, 2, 3, 4, 6), f"{info.filename} dated {info.date_time}")
            check(info.extra == b"", f"{info.filename} has extra fields")
            check(info.create_system == 0, f"{info.filename} made on system {info.create_system}")
            attributes = 0x10 if info.filename.endswith("/") else 0x20  # directory, archive
            check(info.external_attr == attributes,
                  f"{info.filename} has attributes {info.external_attr:#x}")
            ascii_name = info.filename.isascii()
            check(bool(info.flag_bits & 0x800) != ascii_name,
                  f"{info.filename}: UTF-8 flag {info.flag_bits & 0x800:#x}")
        check(archive.read("使用说明.txt") == "content of 使用说明.txt".encode() * 50,
              "a file's content did not survive")

    # A time before 1980, which zip cannot hold, is dated 1980-01-01.
    early = os.path.join(work, "early.zip")
    subprocess.run([sys.executable, make_zip, early, "0", a], check=True)
    with zipfile.ZipFile(early) as archive:
        check(archive.infolist()[0].date_time == (1980, 1, 1, 0, 0, 0), "epoch 0 not dated 1980")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
