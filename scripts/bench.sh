#!/usr/bin/env bash
# Builds the benchmarks in build-bench and runs them, all or the steps named:
#
#   bash scripts/bench.sh [STEP...]     e.g. bash scripts/bench.sh instructions
#
#   inprocess: reading, choosing and assembling a quote, in-process, against
#      the floor of one read and one UTF-8 decode of the same file;
#   instructions: instructions executed (valgrind's callgrind) from exec
#      until the window is drawn and the event loop idle, for QuoteShow and
#      the same-look floor on the one-quote and the largest file, and their
#      ratio: the start-up figure that the machine's load does not change;
#   resources: CPU time, page faults and peak memory (wait4) from exec until
#      the window is drawn and the event loop idle, where
#      bench/exit_when_drawn.cpp ends the program, for QuoteShow and the
#      same-look floor on the one-quote, the largest and a 56 MB file of
#      2,000-character lines, in interleaved rounds, as ratios;
#   startup: start-up of the whole program on a private X server (no window
#      manager): exec to the window mapped and to its content drawn, the CPU
#      time by then and peak memory, against a bare Qt window, the same-look
#      floor (bench/same_look: QuoteShow's window drawn from its arguments)
#      and xmessage;
#   heavy: large files (a 20 MiB word, a 63.9 MiB line, 100,000 combining
#      marks, 1 MiB of NUL bytes): time to the window or the message, and
#      peak memory;
#   hostile: hostile files (characters of no width, letters under millions of
#      marks, blanks) and the costliest quotes within the quote band's
#      bounds: the same.
# The X server, session bus and runtime folder come from
# scripts/display-session.sh, as for the tests; nothing is left running.
# startup_latency prints one JSON line per run; bench/startup_ratios.py turns
# them into the Markdown tables of docs/PERFORMANCE.md.
#
# Environment:
#   BENCH_RUNS         start-up rounds per case, default 21
#   BENCH_CALLGRIND_RUNS  runs per case under callgrind, default 3 (median)
#   BENCH_HEAVY_RUNS   rounds for the steps heavy and hostile, default 3
#   BENCH_REPETITIONS  in-process repetitions, default 9
#   BENCH_BEFORE       a git revision to compare with (e.g. the commit before
#                      a change); built in build-bench-before and run in the
#                      same interleaved rounds as the "before" cases
#   BENCH_SKIP         steps to leave out, e.g. "inprocess heavy hostile"
set -euo pipefail
source "$(dirname "$0")/checkout-owner.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
steps=" ${*:-inprocess instructions resources startup heavy hostile} "
runs=${BENCH_RUNS:-21}
callgrind_runs=${BENCH_CALLGRIND_RUNS:-3}
heavy_runs=${BENCH_HEAVY_RUNS:-3}
repetitions=${BENCH_REPETITIONS:-9}
before=${BENCH_BEFORE:-}
skip=" ${BENCH_SKIP:-} "
step() { [[ $steps == *" $1 "* && $skip != *" $1 "* ]]; }

configure() { # source build
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release \
    -DQUOTESHOW_BUILD_BENCH=ON -DQUOTESHOW_BUILD_TESTS=OFF >/dev/null
}

# Tests are left out: this build only needs the program and the benchmarks.
configure "$root" "$build"
cmake --build "$build" -j2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

before_program=
if [[ -n $before ]]; then
  # Its sources are unpacked once per revision, so that rebuilding is quick.
  before_dir=$root/build-bench-before
  commit=$(git -C "$root" rev-parse --verify "$before^{commit}")
  if [[ $(cat "$before_dir/commit" 2>/dev/null) != "$commit" ]]; then
    rm -rf "$before_dir"
    mkdir -p "$before_dir/src"
    git -C "$root" archive "$commit" | tar -x -C "$before_dir/src"
    echo "$commit" >"$before_dir/commit"
  fi
  configure "$before_dir/src" "$before_dir/build"
  cmake --build "$before_dir/build" -j2 --target quoteshow >/dev/null
  before_program=$before_dir/build/quoteshow
fi

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo 'no git')${before:+, before = $before}"

if step inprocess; then
  echo
  echo "== Reading a quote file in-process (median of $repetitions repetitions)"
  "$build/bench/quote_file_bench" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 \
    --benchmark_out="$work/quote_file.json" --benchmark_out_format=json >/dev/null
  python3 "$root/bench/quote_file_ratios.py" "$work/quote_file.json"
fi

# The quote files: the first quote of the sample alone, the largest file that
# shows, that quote for xmessage, and the large ones.
"$build/bench/make_quote_files" "$work"
sed -n '1,/^\*\*\*/p' "$root/examples/Jokes.TXT" >"$work/OneQuote.TXT"
sed -n '/^\*\*\*/q;p' "$work/OneQuote.TXT" | tr -d '\r' >"$work/one_quote.txt"
sed -n '/^\*\*\*/q;p' "$work/Largest.TXT" | tr -d '\r' >"$work/largest_quote_1.txt"
sed -n '/^\*\*\*/q;p' "$work/WideLines.TXT" | tr -d '\r' >"$work/wide_quote_1.txt"

session() {
  (cd "$work" && bash "$root/scripts/display-session.sh" "$@") 2> >(grep -v 'Failed to set fd limit' >&2)
}

# What QuoteShow shows for those files, drawn by the same-look floor. The
# largest file's quote is chosen at random; the floor shows its first.
# shellcheck source=/dev/null
title=$(source "$build/version.env" && echo "$QUOTESHOW_TITLE")
same_look_one=("$build/bench/same_look" "$title" "File: OneQuote.TXT  Quote # 1" "$(cat "$work/one_quote.txt")")
same_look_largest=("$build/bench/same_look" "$title" "File: Largest.TXT  Quote # 1"
  "$(cat "$work/largest_quote_1.txt")")
same_look_wide=("$build/bench/same_look" "$title" "File: WideLines.TXT  Quote # 1"
  "$(cat "$work/wide_quote_1.txt")")

# The median count of instructions executed by COMMAND from exec until its
# window is drawn and its event loop idle, where bench/exit_when_drawn.cpp
# ends it.
instructions() { # COMMAND [ARG...]
  local counts=() run
  for ((run = 0; run < callgrind_runs; run++)); do
    session env LD_PRELOAD="$build/bench/libexit_when_drawn.so" \
      valgrind --tool=callgrind --log-file="$work/callgrind.log" \
      --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null
    counts+=("$(sed -n 's/^totals: *//p' "$work/callgrind.out")")
  done
  printf '%s\n' "${counts[@]}" | sort -n | sed -n "$(((callgrind_runs + 1) / 2))p"
}

if step instructions; then
  echo
  echo "== Instructions executed from exec to the window drawn and idle (callgrind, median of $callgrind_runs runs)"
  floor_one=$(instructions "${same_look_one[@]}")
  floor_largest=$(instructions "${same_look_largest[@]}")
  row() { # LABEL ONE LARGEST
    awk -v label="$1" -v one="$2" -v largest="$3" -v f1="$floor_one" -v f2="$floor_largest" \
      'BEGIN { printf "| %s | %.1f M | %.3fx | %.1f M | %.3fx |\n", label, one / 1e6, one / f1, largest / 1e6, largest / f2 }'
  }
  echo "| case | one-quote file | / floor | largest file | / floor |"
  echo "|---|---:|---:|---:|---:|"
  row "same look (floor)" "$floor_one" "$floor_largest"
  row quoteshow "$(instructions "$build/quoteshow" OneQuote.TXT)" "$(instructions "$build/quoteshow" Largest.TXT)"
  if [[ -n $before_program ]]; then
    row "before: quoteshow" "$(instructions "$before_program" OneQuote.TXT)" \
      "$(instructions "$before_program" Largest.TXT)"
  fi
fi

if step resources; then
  preload=(env LD_PRELOAD="$build/bench/libexit_when_drawn.so")
  cases=(--case "same look, one quote" "${preload[@]}" "${same_look_one[@]}"
    --case "quoteshow, one quote" "${preload[@]}" "$build/quoteshow" OneQuote.TXT
    --case "same look, largest file" "${preload[@]}" "${same_look_largest[@]}"
    --case "quoteshow, largest file" "${preload[@]}" "$build/quoteshow" Largest.TXT
    --case "same look, 56 MB file" "${preload[@]}" "${same_look_wide[@]}"
    --case "quoteshow, 56 MB file" "${preload[@]}" "$build/quoteshow" WideLines.TXT)
  pairs=(--pair "quoteshow, one quote" "same look, one quote"
    --pair "quoteshow, largest file" "same look, largest file"
    --pair "quoteshow, 56 MB file" "same look, 56 MB file")
  if [[ -n $before_program ]]; then
    cases+=(--case "before: quoteshow, one quote" "${preload[@]}" "$before_program" OneQuote.TXT
      --case "before: quoteshow, largest file" "${preload[@]}" "$before_program" Largest.TXT
      --case "before: quoteshow, 56 MB file" "${preload[@]}" "$before_program" WideLines.TXT)
    pairs+=(--pair "before: quoteshow, one quote" "same look, one quote"
      --pair "before: quoteshow, largest file" "same look, largest file"
      --pair "before: quoteshow, 56 MB file" "same look, 56 MB file")
  fi
  echo
  echo "== Resources from exec to the window drawn and idle (wait4; $runs interleaved rounds)"
  echo "   load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  session "$build/bench/startup_latency" --runs "$runs" --until-end --timeout-ms 30000 "${cases[@]}" \
    >"$work/resources.jsonl"
  echo "   load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  python3 "$root/bench/resource_ratios.py" "$work/resources.jsonl" "${pairs[@]}"
fi

if step startup; then
  cases=(--case "bare window" "$build/bench/bare_window"
    --case "same look, one quote" "${same_look_one[@]}"
    --case "quoteshow, one quote" "$build/quoteshow" OneQuote.TXT
    --case "same look, largest file" "${same_look_largest[@]}"
    --case "quoteshow, largest file" "$build/quoteshow" Largest.TXT)
  if [[ -n $before_program ]]; then
    cases+=(--case "before: quoteshow, one quote" "$before_program" OneQuote.TXT
      --case "before: quoteshow, largest file" "$before_program" Largest.TXT)
  fi
  cases+=(--case "xmessage" xmessage -file "$work/one_quote.txt")

  echo
  echo "== Start-up: exec to the window mapped and to its content drawn ($runs interleaved rounds, medians)"
  echo "   load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  session "$build/bench/startup_latency" --runs "$runs" "${cases[@]}" >"$work/startup.jsonl"
  echo "   load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  # Goals: the quote drawn within 1.03x (one quote) and 1.05x (largest file)
  # of the same-look floor's time to content, wall clock and CPU alike.
  python3 "$root/bench/startup_ratios.py" "$work/startup.jsonl" \
    --goal "quoteshow, one quote" "same look, one quote" 1.03 \
    --goal "quoteshow, largest file" "same look, largest file" 1.05
fi

# One file step: for each "LABEL" "FILE" pair, QuoteShow started on the file, and with BENCH_BEFORE the revision before too;
# exec to the window or message mapped, and peak memory, in few rounds.
files_step() { # HEADING TIMEOUT-MS LABEL FILE [LABEL FILE...]
  local heading=$1 timeout_ms=$2 program tag i
  shift 2
  local cases=()
  for program in "$build/quoteshow" ${before_program:+"$before_program"}; do
    tag=
    [[ $program == "$before_program" ]] && tag="before: "
    for ((i = 1; i < $#; i += 2)); do
      cases+=(--case "$tag${*:i:1}" "$program" "${*:i+1:1}")
    done
  done
  echo
  echo "== $heading: exec to the window or message mapped, and peak memory ($heavy_runs rounds, medians)"
  session "$build/bench/startup_latency" --runs "$heavy_runs" --warmup 0 --hold-ms 100 \
    --timeout-ms "$timeout_ms" --drawn-timeout-ms 10000 "${cases[@]}" >"$work/files.jsonl"
  python3 "$root/bench/startup_ratios.py" --titles "$work/files.jsonl"
}

if step heavy; then
  files_step "Large files" 60000 \
    "one quote" OneQuote.TXT \
    "20 MiB word" LongWord.TXT \
    "63.9 MiB line of words" LongLineOfWords.TXT \
    "100,000 combining marks" CombiningMarks.TXT \
    "1 MiB of NUL bytes" NulBytes.TXT
fi

if step hostile; then
  files_step "Hostile inputs" 90000 \
    "sample" "$root/examples/Jokes.TXT" \
    "U+200B x 21.8 M" "$work/ZeroWidthSpaces.TXT" \
    "U+200D x 21.8 M" "$work/ZeroWidthJoiners.TXT" \
    "a + U+0301 x 33.5 M" "$work/LetterWithMarks.TXT" \
    "a + U+0301 x 4.2 M (8 MiB)" "$work/LetterWithFewerMarks.TXT" \
    "(x + 159 x U+200B) to 58 MiB" "$work/SparseLetters.TXT" \
    "blanks, 64 MiB" "$work/Blanks.TXT" \
    "x + 105 x U+200B to 512 Ki characters" "$work/LongZeroWidthLines.TXT" \
    "a + 31 x U+0301 to 512 Ki characters" "$work/MostMarkedLetters.TXT" \
    "6,472 lines of 80 characters" "$work/TallOrdinaryQuote.TXT" \
    "6,700 lines of 77 Japanese characters" "$work/TallJapaneseQuote.TXT"
fi
