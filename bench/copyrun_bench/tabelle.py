#!/usr/bin/env python3
"""The runs with nothing to do and the first copy of the program as shipped against their floors,
on two and on eight processors, in one table. See README.md ("The table in one command").

    tabelle.py WORK [--files N] [--gross M] [--runs R] [--first-runs F] [--cpus LIST ...]
               [--against OTHER]

WORK is a work folder (made by prozess.sh prepare; made again when its tree has another size).
Each round runs every command once, in turn (the program's start alone, the floor walk, the 1:1
and the two-way run with nothing to do); each first copy is paired with a floor copy, both timed
until their data is on the disk. Every figure is the median of its runs; a process is timed from
its start to its end (wait4: wall, user + system time, peak memory). With --gross, the two-way run
with nothing to do and the floor walk are measured on both trees in turn, a third as many rounds,
on each set of processors: the growth of the run's time and memory from N to M files (in
WORK-gross), beside the walk's. With --against, a second build of the program
(OTHER, e.g. the one before a change) runs the same steps in the same rounds, each of its runs
beside the first build's, and gets rows of its own: on a busy machine only figures taken side by
side in turn compare.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
PROZESS = os.path.join(HIER, "prozess.sh")


def cpu_liste(text):
    cpus = set()
    for teil in text.split(","):
        if "-" in teil:
            a, b = teil.split("-")
            cpus.update(range(int(a), int(b) + 1))
        else:
            cpus.add(int(teil))
    return cpus


def laufen(argv, cpus):
    """Runs argv pinned to cpus, output thrown away; (wall s, cpu s, peak MiB)."""
    beginn = time.monotonic()
    pid = os.fork()
    if pid == 0:
        try:
            os.sched_setaffinity(0, cpus)
            null = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(null, fd)
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    _, status, ru = os.wait4(pid, 0)
    wand = time.monotonic() - beginn
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed ({status}): {' '.join(argv)}")
    return wand, ru.ru_utime + ru.ru_stime, ru.ru_maxrss / 1024.0


def median(werte):
    return statistics.median(werte)


def vorbereiten(work, dateien):
    marke = os.path.join(work, "dateien")
    if os.path.exists(marke) and open(marke).read().strip() == str(dateien):
        return
    subprocess.run([PROZESS, "prepare", work, str(dateien), "noop"], check=True)
    with open(marke, "w") as f:
        f.write(str(dateien))


def schritte(work, tolvane, gegen=None):
    s = {
        "version": [tolvane, "--version"],
        "walk": [PROZESS, "floor-noop", work],
        "noop": [PROZESS, "ours-noop", work],
        "two": [PROZESS, "ours-two", work],
    }
    if gegen:
        # prozess.sh runs the program TOLVANE names.
        s["version@"] = [gegen, "--version"]
        s["noop@"] = ["env", f"TOLVANE={gegen}", PROZESS, "ours-noop", work]
        s["two@"] = ["env", f"TOLVANE={gegen}", PROZESS, "ours-two", work]
    return s


def nichts_zu_tun(work, tolvane, cpus, runs, gegen=None):
    s = schritte(work, tolvane, gegen)
    namen = list(s)
    for n in namen:  # warm-up: the page cache and the lists as the runs leave them
        laufen(s[n], cpus)
    ergebnis = {n: [] for n in namen}
    for r in range(runs):
        # In turn, each round beginning one step later, so that no step always follows another.
        for i in range(len(namen)):
            n = namen[(r + i) % len(namen)]
            ergebnis[n].append(laufen(s[n], cpus))
    return ergebnis


def erste_kopien(work, cpus, runs):
    paare = []
    ours = ["sh", "-c", f'"{PROZESS}" ours-first "{work}" && sync']
    floor = ["sh", "-c", f'"{PROZESS}" floor-first "{work}" && sync']
    for r in range(runs):
        subprocess.run([PROZESS, "clean", work], check=True)
        subprocess.run(["sync"], check=True)
        a, b = (ours, floor) if r % 2 == 0 else (floor, ours)
        x, y = laufen(a, cpus), laufen(b, cpus)
        paare.append((x, y) if a is ours else (y, x))
    subprocess.run([PROZESS, "clean", work], check=True)
    return paare


def gross_runden(work, gw, tolvane, cpus, runs, gegen=None):
    """The two-way run with nothing to do and the floor walk on both trees, in turn: their growth."""
    klein, gross = schritte(work, tolvane, gegen), schritte(gw, tolvane, gegen)
    namen = ["two", "walk"] + (["two@"] if gegen else [])
    for n in namen:
        laufen(gross[n], cpus)
    ergebnis = {(n, b): [] for n in namen for b in ("klein", "gross")}
    for _ in range(runs):
        for n in namen:
            ergebnis[(n, "klein")].append(laufen(klein[n], cpus))
            ergebnis[(n, "gross")].append(laufen(gross[n], cpus))
    return ergebnis


def ms(s):
    return f"{s * 1000:.1f} ms"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("work")
    p.add_argument("--files", type=int, default=100000)
    p.add_argument("--gross", type=int, default=0, help="files of the large tree (e.g. 1000000)")
    p.add_argument("--runs", type=int, default=11)
    p.add_argument("--first-runs", type=int, default=5)
    p.add_argument("--cpus", action="append", help="processors for taskset -c form, default 0,1 and 0-7")
    p.add_argument("--against", help="a second build of the program, measured in the same rounds")
    a = p.parse_args()
    tolvane = os.environ.get("TOLVANE")
    if not tolvane:
        sys.exit("TOLVANE must name the program (a Release build, as shipped)")
    os.environ["TOLVANE"] = tolvane = os.path.abspath(tolvane)
    gegen = os.path.abspath(a.against) if a.against else None
    for schalter in ("TOLVANE_KOPIERFAEDEN",):
        if os.environ.get(schalter):
            sys.exit(f"{schalter} is set: the table measures the defaults")
    gruppen = a.cpus or ["0,1", "0-7"]
    vorbereiten(a.work, a.files)

    spalten = []
    for g in gruppen:
        cpus = cpu_liste(g)
        last = os.getloadavg()
        n = nichts_zu_tun(a.work, tolvane, cpus, a.runs, gegen)
        k = erste_kopien(a.work, cpus, a.first_runs) if a.first_runs > 0 else []
        spalten.append((g, len(cpus), last, n, k))

    wachstum = []
    if a.gross:
        gw = a.work.rstrip("/") + "-gross"
        vorbereiten(gw, a.gross)
        for g in gruppen:
            wachstum.append((g, gross_runden(a.work, gw, tolvane, cpu_liste(g), max(3, a.runs // 3), gegen)))

    print(f"{a.files} files; medians of {a.runs} rounds in turn, first copies {a.first_runs} pairs")
    print()
    print("| run | " + " | ".join(f"{c} processors (taskset -c {g})" for g, c, *_ in spalten) + " |")
    print("| --- |" + " --- |" * len(spalten))
    zeilen = {
        "load average before (1, 5, 15 min)": [],
        "`tolvane --version`": [],
        "bare walk of both trees": [],
        "1:1 no-op": [],
        "two-way no-op": [],
        "two-way no-op, peak memory": [],
        **({"`--against`: `tolvane --version`": [], "`--against`: 1:1 no-op": [], "`--against`: two-way no-op": [],
            "`--against`: two-way no-op, peak memory": []} if gegen else {}),
        "first copy + sync, against the bare crash-safe copy loop": [],
    }
    for g, c, last, n, k in spalten:
        m = {x: median([w for w, _, _ in n[x]]) for x in n}
        cpu = {x: median([t for _, t, _ in n[x]]) for x in n}
        v, walk = m["version"], m["walk"]
        zeilen["load average before (1, 5, 15 min)"].append(", ".join(f"{x:.1f}" for x in last))
        zeilen["`tolvane --version`"].append(ms(v))
        zeilen["bare walk of both trees"].append(f"{ms(walk)} ({cpu['walk']:.2f} s CPU)")
        for anhang, vor in (("", ""), ("@", "`--against`: ")) if gegen else (("", ""),):
            vv = m["version" + anhang]
            if anhang:
                zeilen[vor + "`tolvane --version`"].append(ms(vv))
            for schritt, zeile, ziel in (("noop", "1:1 no-op", 1.1), ("two", "two-way no-op", 1.25)):
                r = (m[schritt + anhang] - vv) / walk
                zeilen[vor + zeile].append(
                    f"{ms(m[schritt + anhang])} ({cpu[schritt + anhang]:.2f} s CPU): less `--version` {r:.2f}x "
                    f"the walk (goal ≤ {ziel}x)"
                )
            zeilen[vor + "two-way no-op, peak memory"].append(
                f"{median([x for _, _, x in n['two' + anhang]]):.1f} MiB (goal ≤ 60 MB)"
            )
        if k:
            verh = sorted(o[0] / f[0] for o, f in k)
            zeilen["first copy + sync, against the bare crash-safe copy loop"].append(
                f"{median([o[0] for o, _ in k]):.2f} s against {median([f[0] for _, f in k]):.2f} s: "
                f"{median(verh):.2f}x ({verh[0]:.2f}-{verh[-1]:.2f}) (goal ≤ 1.25x)"
            )
        else:
            zeilen["first copy + sync, against the bare crash-safe copy loop"].append("not measured")
    for name, werte in zeilen.items():
        print(f"| {name} | " + " | ".join(werte) + " |")
    if wachstum:
        def faktor(e, n, i):
            return median([x[i] for x in e[(n, "gross")]]) / median([x[i] for x in e[(n, "klein")]])

        for anhang, vor in (("", ""), ("@", "`--against`: ")) if gegen else (("", ""),):
            werte = []
            for g, e in wachstum:
                werte.append(
                    f"{median([x[0] for x in e[('two' + anhang, 'gross')]]):.2f} s: {faktor(e, 'two' + anhang, 0):.1f}x "
                    f"the time (the walk {faktor(e, 'walk', 0):.1f}x), {faktor(e, 'two' + anhang, 2):.1f}x the memory "
                    f"(goals ≤ 11x, ≤ 8x)"
                )
            print(f"| {vor}two-way no-op, {a.files} → {a.gross} files | " + " | ".join(werte) + " |")


if __name__ == "__main__":
    main()
