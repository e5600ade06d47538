#!/usr/bin/env python3
"""DbFile's tables against readers that nobody here wrote.

  cross_readers.py DB_FILE_TOOL FIXTURE_FOLDER

- Result tables written through DbFile (db_file_tool split) are read back by python3-dbfread
  and by GDAL's ogrinfo: the header's record count, the records the file holds and the records
  written agree, the field names are the input's, and every value is the input record's.
- Where dbfread reads an input table as its header describes it, the records DbFile reads from
  it, live and deleted, are the ones dbfread reads; deletion marks that DbFile writes are the
  ones dbfread then finds, and clearing them gives the file back byte for byte.
- A table written by GDAL (ogr2ogr from a CSV) is read by DbFile with its field names, its
  records and its texts.

A reader that is not installed is skipped with a message; with neither, the test is skipped
(exit 77). scripts/setup.sh installs both.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77

try:
    import dbfread
except ImportError:
    dbfread = None

OGRINFO = shutil.which("ogrinfo")
OGR2OGR = shutil.which("ogr2ogr")

# The fixtures split into result tables.
SPLIT = [
    "03_dbasers_kunden_customers_zero_records.dbf",
    "04_dbffile_pyacfl_30_deleted_0D00.dbf",
    "05_ndbf_deleted_rows.dbf",
    "06_dbfread_people_1_deleted.dbf",
    "07_ndbf_voter_address_D10_fields.dbf",
    "08_shapelib_mexico_cities.dbf",
    "09_shpjs_senate_names.dbf",
    "11_infused_dbase_83_memo.dbf",
    "12_javadbf_student_83_names_no_eof.dbf",
    "13_javadbf_agencias_83_zero_records.dbf",
    "14_shapelib_3dpoints_0A_terminator.dbf",
    "15a_javadbf_continents_no_terminator.dbf",
    "15b_javadbf_continents_00_terminator.dbf",
    "16_dbasers_stations_reclen_off_by_one_deleted.dbf",
    "18_godbf_count_1_but_3_records.dbf",
    "20_pyshp_trailing_garbage.dbf",
]
# Those that dbfread reads as their headers describe them. It cannot read 15a and 15b at all,
# reads 16 with its records drifting, and reads 18's records past the header's count.
DBFREAD_READS_INPUT = set(SPLIT) - {
    "15a_javadbf_continents_no_terminator.dbf",
    "15b_javadbf_continents_00_terminator.dbf",
    "16_dbasers_stations_reclen_off_by_one_deleted.dbf",
    "18_godbf_count_1_but_3_records.dbf",
}

failures = []
checks = 0


def check(condition, what):
    global checks
    checks += 1
    if not condition:
        failures.append(what)
        print("FAILED:", what)


class Tool:
    def __init__(self, path):
        self.path = path

    def run(self, *args):
        done = subprocess.run([self.path, *args], capture_output=True, check=True)
        return done.stdout

    def dump(self, table):
        return json.loads(self.run("dump", table))

    def split(self, table, out, dup, block):
        return json.loads(self.run("split", table, out, dup, str(block)))


class Field:
    def __init__(self, entry):
        self.name = bytes.fromhex(entry["name"]).decode("latin-1")
        self.type = bytes.fromhex(entry["type"]).decode("latin-1")
        self.length = entry["length"]
        self.offset = entry["offset"]

    def of(self, record):
        return record[1 + self.offset : 1 + self.offset + self.length]


def fields_of(dump):
    return [Field(entry) for entry in dump["fields"]]


def rows_of(dump):
    return [bytes.fromhex(row) for row in dump["rows"]]


def values(fields, record):
    return {field.name: field.of(record) for field in fields}


def live_copy(record):
    return b" " + record[1:]


# dbfread ------------------------------------------------------------------------------------


def dbfread_table(path):
    return dbfread.DBF(path, raw=True, ignore_missing_memofile=True)


def dbfread_values(record, fields):
    # A memo field's raw value is not read without its memo file.
    return {f.name: record[f.name] for f in fields if f.type != "M"}


def without_memos(expected, fields):
    return {f.name: expected[f.name] for f in fields if f.type != "M"}


def check_with_dbfread(path, fields, expected, label):
    table = dbfread_table(path)
    live = list(table)
    check(table.header.numrecords == len(expected), f"{label}: dbfread header count")
    check(len(live) == len(expected), f"{label}: dbfread finds {len(live)} of {len(expected)}")
    check(not list(table.deleted), f"{label}: dbfread finds deleted records")
    check(table.field_names == [f.name for f in fields], f"{label}: dbfread field names")
    for number, (got, want) in enumerate(zip(live, expected), 1):
        check(
            dbfread_values(got, fields) == without_memos(want, fields),
            f"{label}: dbfread record {number}",
        )


def check_input_with_dbfread(path, fields, rows, label):
    table = dbfread_table(path)
    live = [values(fields, r) for r in rows if r[:1] != b"*"]
    deleted = [values(fields, r) for r in rows if r[:1] == b"*"]
    check(
        [dbfread_values(r, fields) for r in table] == [without_memos(r, fields) for r in live],
        f"{label}: live records as dbfread reads them",
    )
    check(
        [dbfread_values(r, fields) for r in table.deleted]
        == [without_memos(r, fields) for r in deleted],
        f"{label}: deleted records as dbfread reads them",
    )


# ogrinfo ------------------------------------------------------------------------------------

FIELD_LINE = re.compile(r"^(\S.*): (\w+) \((\d+)\.(\d+)\)$")
VALUE_LINE = re.compile(r"^  (.+?) \((\w+)\) = (.*)$")


def ogr_summary(path):
    text = subprocess.run(
        [OGRINFO, "-ro", "-al", "-so", path], capture_output=True, text=True, check=True
    ).stdout
    count = int(re.search(r"^Feature Count: (\d+)$", text, re.M).group(1))
    names = []
    after_srs = False
    for line in text.splitlines():
        if line.startswith("Layer SRS WKT:"):
            after_srs = True
        match = FIELD_LINE.match(line)
        if after_srs and match:
            names.append(match.group(1))
    return count, names


def ogr_features(path):
    text = subprocess.run(
        [OGRINFO, "-ro", "-al", path], capture_output=True, text=True, check=True
    ).stdout
    features = []
    for line in text.splitlines():
        if line.startswith("OGRFeature("):
            features.append({})
            continue
        match = VALUE_LINE.match(line)
        if features and match:
            features[-1][match.group(1)] = match.group(3)
    return features


def ogr_text(raw):
    """What ogrinfo shows for a character field: the text without the blanks around it."""
    text = raw.decode("latin-1").strip(" ")
    return text if text else "(null)"


def check_with_ogrinfo(path, fields, expected, label):
    count, names = ogr_summary(path)
    check(count == len(expected), f"{label}: ogrinfo feature count {count}, {len(expected)} written")
    check(names == [f.name for f in fields], f"{label}: ogrinfo field names {names}")
    features = ogr_features(path)
    check(len(features) == len(expected), f"{label}: ogrinfo lists {len(features)} features")
    # Character fields only: ogrinfo shows numbers and dates in its own format. Bytes beyond
    # ASCII depend on the code page GDAL assumes.
    for number, (got, want) in enumerate(zip(features, expected), 1):
        for field in fields:
            raw = want[field.name]
            if field.type != "C" or any(b >= 0x80 or (b < 0x20) for b in raw):
                continue
            check(
                got.get(field.name) == ogr_text(raw),
                f"{label}: ogrinfo record {number} {field.name}: "
                f"{got.get(field.name)!r} for {raw!r}",
            )


# The checks ---------------------------------------------------------------------------------


def check_result_tables(tool, fixtures, work):
    for name in SPLIT:
        table = os.path.join(work, name)
        shutil.copyfile(os.path.join(fixtures, name), table)  # writable: DbFile opens it so
        with open(table, "rb") as f:
            before = f.read()
        dump = tool.dump(table)
        check(dump["result"] == "opened", f"{name}: opens")
        fields = fields_of(dump)
        rows = rows_of(dump)
        out = os.path.join(work, "out-" + name)
        dup = os.path.join(work, "dup-" + name)
        sent = tool.split(table, out, dup, 4)
        for kind, path in (("out", out), ("dup", dup)):
            label = f"{name} ({kind})"
            expected = [values(fields, live_copy(rows[n - 1])) for n in sent[kind]]
            check(tool.dump(path)["records"] == len(expected), f"{label}: DbFile reads it back")
            if dbfread:
                check_with_dbfread(path, fields, expected, label)
            if OGRINFO:
                check_with_ogrinfo(path, fields, expected, label)
        if dbfread and name in DBFREAD_READS_INPUT:
            check_input_with_dbfread(table, fields, rows, name)
        with open(table, "rb") as f:
            check(f.read() == before, f"{name}: the input is unchanged")


def check_deletion_marks(tool, fixtures, work):
    if not dbfread:
        return
    name = "08_shapelib_mexico_cities.dbf"
    table = os.path.join(work, "marks-" + name)
    shutil.copyfile(os.path.join(fixtures, name), table)
    with open(table, "rb") as f:
        before = f.read()
    fields = fields_of(tool.dump(table))
    rows = rows_of(tool.dump(table))
    tool.run("delete", table, "2", "5", "36")
    deleted = [dbfread_values(r, fields) for r in dbfread_table(table).deleted]
    check(
        deleted == [values(fields, rows[n - 1]) for n in (2, 5, 36)],
        f"{name}: the records marked deleted are the ones dbfread finds deleted",
    )
    check(len(list(dbfread_table(table))) == 33, f"{name}: dbfread finds the others live")
    tool.run("undelete", table, "2", "5", "36")
    with open(table, "rb") as f:
        check(f.read() == before, f"{name}: clearing the marks gives the file back")


ADDRESSES = [
    ("Anna Berg", "Hauptstrasse 1", "Bern"),
    ("Bruno Keller", "Seeweg 12", "Z\u00fcrich"),
    ("Carla Moser", "", "Biel"),
    ("Dario Frei", "Bahnhofstrasse 7", "Olten"),
    ("Emma Rossi", "Via Roma 3", "Lugano"),
]


def check_table_written_by_gdal(tool, work):
    if not OGR2OGR:
        return
    csv = os.path.join(work, "addresses.csv")
    with open(csv, "w", encoding="utf-8") as f:
        f.write("NAME,STREET,CITY\n")
        for row in ADDRESSES:
            f.write(",".join(row) + "\n")
    table = os.path.join(work, "addresses.dbf")
    subprocess.run(
        [OGR2OGR, "-f", "ESRI Shapefile", table, csv], capture_output=True, check=True
    )
    # GDAL writes the code page it used beside the table, or marks it in the header (the
    # Windows Latin code page unless told otherwise).
    encoding = "cp1252"
    cpg = os.path.join(work, "addresses.cpg")
    if os.path.exists(cpg):
        with open(cpg) as f:
            encoding = f.read().strip() or encoding
    dump = tool.dump(table)
    check(dump["result"] == "opened", "GDAL's table opens")
    fields = fields_of(dump)
    check([f.name for f in fields] == ["NAME", "STREET", "CITY"], "GDAL's table: field names")
    check(dump["headerCount"] == len(ADDRESSES), "GDAL's table: header count")
    rows = rows_of(dump)
    check(len(rows) == len(ADDRESSES), "GDAL's table: records")
    for number, (record, address) in enumerate(zip(rows, ADDRESSES), 1):
        check(record[:1] == b" ", f"GDAL's table: record {number} is live")
        got = [f.of(record).rstrip(b" ") for f in fields]
        want = [text.encode(encoding) for text in address]
        check(got == want, f"GDAL's table: record {number}: {got} for {want}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool = Tool(sys.argv[1])
    fixtures = sys.argv[2]
    if not dbfread:
        print("skipped: dbfread is not installed (Debian package python3-dbfread)")
    if not OGRINFO or not OGR2OGR:
        print("skipped: ogrinfo and ogr2ogr are not installed (Debian package gdal-bin)")
    if not dbfread and not OGRINFO:
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="kormidex-cross-") as work:
        check_result_tables(tool, fixtures, work)
        check_deletion_marks(tool, fixtures, work)
        check_table_written_by_gdal(tool, work)
    if failures:
        print(f"{len(failures)} of {checks} checks failed")
        return 1
    print(f"every reader agrees: {checks} checks")
    return 0


if __name__ == "__main__":
    sys.exit(main())
