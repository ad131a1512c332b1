#!/usr/bin/env python3
"""Reads what bench/run.sh left in its results folder and prints the table of figures as Markdown:
figure, ours, reference, ratio, target, met. A figure whose run is missing (a peer not installed, no
X server) is left out and named below the table."""

import json
import math
import os
import re
import sys

results = sys.argv[1] if len(sys.argv) > 1 else "."
rows = []
missing = []
notes = []


def load(name):
    path = os.path.join(results, name)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    medians = {}
    for b in data.get("benchmarks", []):
        # "Cli/1200/iterations:3" is "Cli/1200" here.
        name = re.sub(r"(/(iterations:\d+|real_time|min_time:[\d.]+s?))+$", "", b["run_name"])
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
            medians[name] = b
        elif b.get("run_type") == "iteration" and name not in medians and b.get("repetitions", 1) <= 1:
            medians[name] = b
    return medians


def seconds(b, key="cpu_time"):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
    return b[key] * scale


def show_time(t):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6), ("ns", 1e-9)):
        if t >= scale:
            return f"{t / scale:.3g} {unit}"
    return f"{t / 1e-9:.3g} ns"


def add(figure, ours, reference, ratio, target, met):
    rows.append((figure, ours, reference, f"{ratio:.3g}", target, "yes" if met else "**no**"))


# 1. A request from text against muparser.
peer = load("peer.json")
order = ["mixed", "precedence", "max5", "sqrt", "parens", "sum10", "sum100", "sum1000", "sum10000"]
if peer is None:
    missing.append("request beside muparser (peer.json)")
else:
    order = ["mixed", "precedence", "max5", "sqrt", "parens", "sum10", "sum100", "sum1000", "sum10000"]
    cases = sorted((n.split("/", 1)[1] for n in peer if n.startswith("request/")),
                   key=lambda c: order.index(c) if c in order else len(order))
    fresh_ratios = []
    for case in cases:
        ours = peer[f"request/{case}"]
        ref = peer.get(f"muparser_setexpr/{case}")
        if ref is None:
            missing.append(f"muparser for {case} (not built with muparser)")
            continue
        r = seconds(ours) / seconds(ref)
        add(f"request «{case}» vs muparser SetExpr+Eval", show_time(seconds(ours)), show_time(seconds(ref)), r,
            "≤ 0.5", r <= 0.5)
        fresh = peer.get(f"muparser_fresh/{case}")
        if fresh is not None:
            fresh_ratios.append(seconds(ours) / seconds(fresh))
    if fresh_ratios:
        notes.append(f"Against a fresh mu::Parser per expression the request's ratio is {min(fresh_ratios):.3g} "
                     f"to {max(fresh_ratios):.3g}.")

# 2. Number text against the C library.
numbers = load("number_text.json")
if numbers is None:
    missing.append("number text beside snprintf and strtold (number_text.json)")
else:
    for ours, reference, shown, limit in (("FormatNumber", "snprintf_17Le", "snprintf %.17Le", 0.25),
                                          ("ParseNumber", "strtold", "strtold", 0.5)):
        for name in sorted(numbers):
            if name.startswith(ours + "/"):
                group = name.split("/", 1)[1]
                ref = numbers.get(f"{reference}/{group}")
                if ref:
                    r = seconds(numbers[name]) / seconds(ref)
                    add(f"{ours} ({group}) vs {shown}", show_time(seconds(numbers[name])), show_time(seconds(ref)),
                        r, f"≤ {limit}", r <= limit)

# 1p, 2p. The portable extended format: a request beside muparser and beside the x87 path, and the
# number texts beside the x87 path (the table's "reference" is then the x87 figure).
peer_portable = load("peer_portable.json")
numbers_portable = load("number_text_portable.json")
if peer_portable is None:
    missing.append("request on the portable path (peer_portable.json)")
else:
    for name in sorted(peer_portable, key=lambda n: order.index(n.split("/", 1)[1])
                       if n.split("/", 1)[1] in order else len(order)):
        if not name.startswith("request/"):
            continue
        case = name.split("/", 1)[1]
        ours = peer_portable[name]
        ref = peer_portable.get(f"muparser_setexpr/{case}")
        if ref is not None:
            r = seconds(ours) / seconds(ref)
            add(f"portable request «{case}» vs muparser SetExpr+Eval", show_time(seconds(ours)),
                show_time(seconds(ref)), r, "< 1", r < 1)
        x87 = peer.get(name) if peer else None
        if x87 is not None:
            r = seconds(ours) / seconds(x87)
            add(f"portable request «{case}» vs x87 request", show_time(seconds(ours)), show_time(seconds(x87)), r,
                "≤ 3", r <= 3)
if numbers_portable is None:
    missing.append("number text on the portable path (number_text_portable.json)")
elif numbers is not None:
    for name in sorted(numbers_portable):
        if name.split("/", 1)[0] in ("FormatNumber", "ParseNumber") and name in numbers:
            r = seconds(numbers_portable[name]) / seconds(numbers[name])
            add(f"portable {name} vs x87", show_time(seconds(numbers_portable[name])), show_time(seconds(numbers[name])),
                r, "≤ 3", r <= 3)

# 3. tarvelo-cli against qalc -t, lines per second.
cli_path = os.path.join(results, "cli.txt")
if os.path.exists(cli_path):
    values = {}
    with open(cli_path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                values[parts[0]] = float(parts[1])
    if "cli_lines_per_s" in values and "qalc_lines_per_s" in values:
        r = values["cli_lines_per_s"] / values["qalc_lines_per_s"]
        add("tarvelo-cli vs qalc -t, lines of standard input per second", f"{values['cli_lines_per_s']:,.0f}/s",
            f"{values['qalc_lines_per_s']:,.1f}/s", r, "≥ 1000", r >= 1000)
    else:
        missing.append("tarvelo-cli beside qalc (qalc not installed)")
else:
    missing.append("tarvelo-cli beside qalc (cli.txt)")

# 4. The window's start against a bare Qt window.
window_path = os.path.join(results, "window.txt")
if os.path.exists(window_path):
    medians = {}
    with open(window_path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"median (\S+) mapped_ms (\S+) painted_ms (\S+) vmhwm_kb (\S+)", line)
            if m:
                medians[m.group(1)] = [float(x) for x in m.groups()[1:]]
    if "tarvelo" in medians and "bare_window" in medians:
        ours, ref = medians["tarvelo"], medians["bare_window"]
        add("window mapped (start to MapNotify) vs bare Qt window", f"{ours[0]:.1f} ms", f"{ref[0]:.1f} ms",
            ours[0] / ref[0], "≤ 1.15", ours[0] / ref[0] <= 1.15)
        add("window memory when mapped (VmHWM) vs bare Qt window", f"{ours[2] / 1024:.1f} MB", f"{ref[2] / 1024:.1f} MB",
            ours[2] / ref[2], "≤ 1.3", ours[2] / ref[2] <= 1.3)
        if ours[1] > 0 and ref[1] > 0:
            notes.append(f"First frame painted: {ours[1]:.1f} ms against the bare window's {ref[1]:.1f} ms "
                         f"(ratio {ours[1] / ref[1]:.3g}).")
else:
    missing.append("window start (no Xvfb, or window_start_bench not built)")

# 5. A request with a long history against one with a short one.
request = load("request.json")
if request is None:
    missing.append("request through the window (request.json)")
else:
    short = request.get("BM_RequestWithHistory/10")
    for lines in ("1000", "100000"):
        long_ = request.get(f"BM_RequestWithHistory/{lines}")
        if short and long_:
            r = seconds(long_) / seconds(short)
            add(f"request with {int(lines):,} history lines vs 10", show_time(seconds(long_)),
                show_time(seconds(short)), r, "≤ 2", r <= 2)

# 6. Hostile input, 1 KB to 1 MB: the growth exponent of the time.
huge = load("huge.json")
if huge is None:
    missing.append("hostile input (huge_input_bench not built)")
else:
    shapes = sorted({n.split("/")[1] for n in huge if n.startswith("Request/")})
    for shape in shapes:
        small = huge.get(f"Request/{shape}/1024")
        large = huge.get(f"Request/{shape}/1048576")
        if small and large:
            t_small, t_large = seconds(small), seconds(large)
            k = math.log(t_large / t_small) / math.log(1024)
            add(f"hostile input «{shape}», 1 MB vs 1 KB (growth exponent)", show_time(t_large), show_time(t_small),
                k, "≈ 1 (≤ 1.1)", k <= 1.1)
    # The terminal program runs as a child process: its wall time.
    small, large = huge.get("Cli/1200"), huge.get("Cli/1000000")
    if small and large:
        t_small, t_large = seconds(small, "real_time"), seconds(large, "real_time")
        k = math.log(t_large / t_small) / math.log(1000000 / 1200)
        add("tarvelo-cli, 1,000,000 lines vs 1,200 (growth exponent)", show_time(t_large), show_time(t_small), k,
            "≈ 1 (≤ 1.1)", k <= 1.1)

print("| figure | ours | reference | ratio | target | met? |")
print("|---|---|---|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
for note in notes:
    print(f"\n{note}")
if missing:
    print("\nNot measured: " + "; ".join(missing) + ".")
