#!/usr/bin/env bash
# Builds the benchmarks in build-bench and runs them all:
#   1. reading, choosing and assembling a quote, in-process, against the floor
#      of one read and one UTF-8 decode of the same file;
#   2. start-up of the whole program on a private X server (no window
#      manager): exec to the window mapped and to its content drawn, the CPU
#      time by then and peak memory, against a bare Qt window, the same-look
#      floor (bench/same_look: QuoteShow's window drawn from its arguments)
#      and xmessage;
#   3. large files (a 20 MiB word, a 63.9 MiB line, 100,000 combining marks,
#      1 MiB of NUL bytes): time to the window or the message, and peak memory.
# The X server, session bus and runtime folder come from
# scripts/display-session.sh, as for the tests; nothing is left running.
# startup_latency prints one JSON line per run; bench/startup_ratios.py turns
# them into the Markdown tables of docs/PERFORMANCE.md.
#
# Environment:
#   BENCH_RUNS         start-up rounds per case, default 21
#   BENCH_HEAVY_RUNS   rounds for the large files of step 3, default 3
#   BENCH_REPETITIONS  in-process repetitions, default 9
#   BENCH_BEFORE       a git revision to compare with (e.g. the commit before
#                      a change); built in build-bench-before and run in the
#                      same interleaved rounds as the "before" cases
#   BENCH_SKIP         steps to leave out, e.g. "inprocess heavy"
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
runs=${BENCH_RUNS:-21}
heavy_runs=${BENCH_HEAVY_RUNS:-3}
repetitions=${BENCH_REPETITIONS:-9}
before=${BENCH_BEFORE:-}
skip=" ${BENCH_SKIP:-} "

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

if [[ $skip != *" inprocess "* ]]; then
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

session() {
  (cd "$work" && bash "$root/scripts/display-session.sh" "$@") 2> >(grep -v 'Failed to set fd limit' >&2)
}

if [[ $skip != *" startup "* ]]; then
  # What QuoteShow shows for those files, drawn by the same-look floor. The
  # largest file's quote is chosen at random; the floor shows its first.
  title="QuoteShow- Random Quote Viewer, Vers 2.0.4 by The QuoteShow Developers"
  cases=(--case "bare window" "$build/bench/bare_window"
    --case "same look, one quote" "$build/bench/same_look" "$title" \
      "File: OneQuote.TXT  Quote # 1" "$(cat "$work/one_quote.txt")"
    --case "quoteshow, one quote" "$build/quoteshow" OneQuote.TXT
    --case "same look, largest file" "$build/bench/same_look" "$title" \
      "File: Largest.TXT  Quote # 1" "$(cat "$work/largest_quote_1.txt")"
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

if [[ $skip != *" heavy "* ]]; then
  heavy=()
  for program in "$build/quoteshow" ${before_program:+"$before_program"}; do
    tag=
    [[ $program == "$before_program" ]] && tag="before: "
    heavy+=(--case "${tag}one quote" "$program" OneQuote.TXT
      --case "${tag}20 MiB word" "$program" LongWord.TXT
      --case "${tag}63.9 MiB line of words" "$program" LongLineOfWords.TXT
      --case "${tag}100,000 combining marks" "$program" CombiningMarks.TXT
      --case "${tag}1 MiB of NUL bytes" "$program" NulBytes.TXT)
  done
  echo
  echo "== Large files: exec to the window or message mapped, and peak memory ($heavy_runs rounds, medians)"
  session "$build/bench/startup_latency" --runs "$heavy_runs" --warmup 0 --hold-ms 100 \
    --timeout-ms 60000 --drawn-timeout-ms 10000 "${heavy[@]}" >"$work/heavy.jsonl"
  python3 "$root/bench/startup_ratios.py" --titles "$work/heavy.jsonl"
fi
