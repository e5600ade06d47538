"""CSV lists that no one here wrote, through kormidex-batch, and its result files read back.

Lists are written by Python's csv module in every quoting mode, as a semicolon export with a
byte-order mark, as a TSV, and by GDAL's ogr2ogr where it is installed. Each result file must be
a CSV list that Python's csv module reads with the input's header, and the rows of the output
and dup files together must be the input's rows, each once, in the input's order within each.

  interop.py KORMIDEX_BATCH WORK_FOLDER
"""
import csv
import os
import shutil
import subprocess
import sys

BATCH, WORK = sys.argv[1], sys.argv[2]

HEADER = ["id", "name", "street", "city", "zip"]
PEOPLE = [
    ["1", "John Smith", "1 Main St", "Springfield", "12345"],
    ["2", "Smith, John", "1 Main St", "Springfield", "12345"],
    ["3", 'Mary "May" Jones', "9 Elm Rd\nFlat 2", "Denver", "80201"],
    ["4", 'Mary "May" Jones', "9 Elm Rd\nFlat 2", "Denver", "80201"],
    ["5", "Jürgen Müller", "Hauptstraße 5", "München", "80331"],
    ["6", "Peter Brown", "12 Oak Ave", "Austin", "73301"],
    ["7", "Jürgen Müller", "Hauptstraße 5", "München", "80331"],
]
# Without delimiters, quotes or line breaks in a field, for the mode that quotes nothing.
PLAIN = [[field.replace(",", "").replace('"', "").replace("\n", " ") for field in row]
         for row in PEOPLE]

failures = []


def read_rows(path, delimiter, encoding="utf-8"):
    with open(path, newline="", encoding=encoding) as f:
        return [row for row in csv.reader(f, delimiter=delimiter) if row]


def run_batch(path, extra=()):
    for name in ("out.csv", "dup.csv", "run.log"):
        if os.path.exists(os.path.join(WORK, name)):
            os.remove(os.path.join(WORK, name))
    result = subprocess.run(
        # The classic rules over the whole list, which the expected removals are counted for.
        [BATCH, "--classic", "--block-size", "all", "--quiet", "--replace", "--output", os.path.join(WORK, "out.csv"),
         "--dups", os.path.join(WORK, "dup.csv"), "--log", os.path.join(WORK, "run.log"),
         *extra, path],
        capture_output=True, text=True, cwd=WORK)
    return result


def is_subsequence(part, whole):
    it = iter(whole)
    return all(any(row == other for other in it) for row in part)


def check(what, path, delimiter, encoding="utf-8", extra=(), removed=3):
    result = run_batch(path, extra)
    if result.returncode != 0:
        failures.append(f"{what}: exit {result.returncode}: {result.stderr.strip()}")
        return
    rows = read_rows(path, delimiter, encoding)
    out = read_rows(os.path.join(WORK, "out.csv"), delimiter, encoding)
    dup = read_rows(os.path.join(WORK, "dup.csv"), delimiter, encoding)
    header, data = rows[0], rows[1:]
    if out[0] != header or dup[0] != header:
        failures.append(f"{what}: the result files' header is not the input's")
    kept, gone = out[1:], dup[1:]
    if sorted(kept + gone) != sorted(data) or len(kept) + len(gone) != len(data):
        failures.append(f"{what}: output and dup rows are not the input's rows, each once")
    if not is_subsequence(kept, data) or not is_subsequence(gone, data):
        failures.append(f"{what}: rows out of the input's order")
    if len(gone) != removed:
        failures.append(f"{what}: {len(gone)} rows removed, not {removed}: {gone}")
    with open(os.path.join(WORK, "run.log"), encoding="latin-1") as log:
        if removed and "Removed (#" not in log.read():
            failures.append(f"{what}: the log names no removal")
    print(f"{what}: {len(kept)} kept, {len(gone)} removed")


def write(name, rows, encoding="utf-8", **options):
    path = os.path.join(WORK, name)
    with open(path, "w", newline="", encoding=encoding) as f:
        writer = csv.writer(f, **options)
        writer.writerow(HEADER)
        writer.writerows(rows)
    return path


modes = [("QUOTE_MINIMAL", csv.QUOTE_MINIMAL, PEOPLE), ("QUOTE_ALL", csv.QUOTE_ALL, PEOPLE),
         ("QUOTE_NONNUMERIC", csv.QUOTE_NONNUMERIC, PEOPLE), ("QUOTE_NONE", csv.QUOTE_NONE, PLAIN)]
for extra_mode in ("QUOTE_STRINGS", "QUOTE_NOTNULL"):
    if hasattr(csv, extra_mode):
        modes.append((extra_mode, getattr(csv, extra_mode), PEOPLE))
for name, mode, rows in modes:
    for ending, label in (("\r\n", "CR LF"), ("\n", "LF")):
        path = write(f"{name}.csv", rows, quoting=mode, lineterminator=ending, escapechar="\\")
        check(f"python {name}, {label}", path, ",")

# A semicolon export as European spreadsheets write it: a byte-order mark, CR LF, decimal
# commas left unquoted.
euro = [row + ["1,5"] for row in PEOPLE]
path = os.path.join(WORK, "export.csv")
with open(path, "w", newline="", encoding="utf-8-sig") as f:
    writer = csv.writer(f, delimiter=";", lineterminator="\r\n")
    writer.writerow(HEADER + ["Rabatt"])
    writer.writerows(euro)
check("semicolon export", path, ";", encoding="utf-8-sig")

# Latin-1 names, a TSV, a delimiter given, and columns chosen by name.
check("latin-1", write("latin1.csv", PEOPLE, encoding="latin-1"), ",", encoding="latin-1")
check("tsv", write("list.tsv", PEOPLE, delimiter="\t"), "\t")
check("--delimiter", write("pipes.txt", PEOPLE, delimiter="|"), "|",
      extra=("--input-format", "csv", "--delimiter", "|"))
# The identifier column alone: no two rows alike.
check("--fields id", write("fields.csv", PEOPLE), ",", extra=("--fields", "id"), removed=0)

ogr2ogr = shutil.which("ogr2ogr")
if ogr2ogr:
    source = write("gdal_source.csv", PEOPLE)
    target = os.path.join(WORK, "gdal.csv")
    for options in ([], ["-lco", "LINEFORMAT=CRLF"], ["-lco", "SEPARATOR=SEMICOLON"]):
        if os.path.exists(target):
            os.remove(target)
        made = subprocess.run([ogr2ogr, "-f", "CSV", *options, target, source],
                              capture_output=True, text=True)
        if made.returncode != 0:
            failures.append(f"ogr2ogr {options}: {made.stderr.strip()}")
            continue
        delimiter = ";" if "SEPARATOR=SEMICOLON" in options else ","
        check(f"GDAL {' '.join(options) or 'default'}", target, delimiter)
else:
    print("GDAL part skipped: ogr2ogr is not installed")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
