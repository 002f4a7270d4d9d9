/*
 * Turns the medians of a benchmark run into a Markdown table with a pass or fail result.
 * ReportRuns files the figures into two maps under the benchmark's function name: times in
 * seconds, and counters as reported. printTable then looks them up for each row through value(),
 * so it has to come after the benchmarks have run. A row whose figures never arrived counts as
 * missed.
 */
#include "Summary.h"

#include <cstdio>

namespace {

std::string duration(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    return text;
}

// The format must take exactly one double; text beyond 31 characters is cut off.
std::string number(const char *format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void Summary::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // The library computes aggregates only from two or more repetitions, so a run with one
        // repetition stores nothing here.
        if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        const std::string &name = run.run_name.function_name;
        // The multiplier is the number of units in a second, so dividing gives seconds whatever
        // unit a benchmark reports in: 12 ms / 1000 = 0.012.
        mSeconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto &[counter, figure] : run.counters)
            mCounters[name][counter] = figure.value;
    }
}

// An empty counter name selects the time. On false, *result is left as it was.
bool Summary::value(const std::string &name, const std::string &counter, double *result) const
{
    if (counter.empty()) {
        const auto found = mSeconds.find(name);
        if (found == mSeconds.end())
            return false;
        *result = found->second;
        return true;
    }
    const auto family = mCounters.find(name);
    if (family == mCounters.end())
        return false;
    const auto found = family->second.find(counter);
    if (found == family->second.end())
        return false;
    *result = found->second;
    return true;
}

bool Summary::printTable(std::ostream &out) const
{
    bool allMet = true;
    out << "\n| Measure | Median | Floor | Ratio | Target | Met |\n"
        << "|---|---|---|---|---|---|\n";
    for (const Row &row : mRows) {
        double subject = 0;
        double floor = 0;
        // A Limit row has no floor to look up, so it must not fail for lacking one.
        const bool haveFloor = row.compare == Compare::Limit || value(row.floor, row.counter, &floor);
        if (!value(row.subject, row.counter, &subject) || !haveFloor) {
            out << "| " << row.measure << " | not measured | | | | no |\n";
            allMet = false;
            continue;
        }
        std::string shown, floorShown, ratio, target;
        bool met = false;
        switch (row.compare) {
        case Compare::Ratio:
            shown = duration(subject);
            floorShown = duration(floor) + " (" + row.floorWhat + ")";
            ratio = number("%.2f x", subject / floor);
            // Without a target the row only informs, and allMet stays as it is.
            if (row.target <= 0) {
                out << "| " << row.measure << " | " << shown << " | " << floorShown << " | " << ratio
                    << " | — | — |\n";
                continue;
            }
            target = number("≤ %g x", row.target);
            met = subject <= row.target * floor;
            if (!row.plus.empty()) {
                double plus = 0;
                if (!value(row.plus, {}, &plus)) {
                    out << "| " << row.measure << " | not measured | | | | no |\n";
                    allMet = false;
                    continue;
                }
                target += " + " + duration(plus) + " (" + row.plus + ")";
                // With target 1.5, a floor of 10 ms and a plus of 4 ms, the limit is 19 ms: a
                // subject of 18 ms passes though its ratio reads 1.80 x.
                met = subject <= row.target * floor + plus;
            }
            break;
        case Compare::Difference:
            shown = number("%.1f MiB", subject);
            floorShown = number("%.1f MiB", floor) + " (" + row.floorWhat + ")";
            ratio = number("%+.1f MiB", subject - floor);
            if (row.target <= 0) {
                out << "| " << row.measure << " | " << shown << " | " << floorShown << " | " << ratio
                    << " | — | — |\n";
                continue;
            }
            target = number("≤ %+.0f MiB", row.target);
            // The difference is signed, so a subject below its floor meets any positive target.
            met = subject - floor <= row.target;
            break;
        case Compare::Limit:
            shown = duration(subject);
            floorShown = "—";
            ratio = "—";
            target = "≤ " + duration(row.target);
            met = subject <= row.target;
            break;
        }
        allMet = allMet && met;
        out << "| " << row.measure << " | " << shown << " | " << floorShown << " | " << ratio << " | " << target
            << " | " << (met ? "yes" : "no") << " |\n";
    }
    return allMet;
}
