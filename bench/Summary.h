#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Prints every run as the console reporter does, keeps the median of each
// benchmark, and at the end prints the table of figures: each median beside
// its floor, the ratio (or difference) and the target.
class Summary : public benchmark::ConsoleReporter
{
public:
    enum class Compare {
        Ratio,        // subject / floor <= target; a target of 0 only compares
        Difference,   // subject - floor <= target (a counter in MiB); 0 only compares
        Limit,        // subject <= target seconds; no floor
    };
    struct Row
    {
        std::string measure;
        std::string subject;     // benchmark name
        std::string floor;       // benchmark name, empty for Limit
        std::string floorWhat;   // what the floor is, for the reader
        Compare compare;
        double target;
        std::string counter;     // compare this counter instead of the time
        // For Ratio: a benchmark whose median is added to target x floor
        // (subject <= target x floor + its median).
        std::string plus = {};
    };

    void addRow(Row row) { mRows.push_back(std::move(row)); }
    void ReportRuns(const std::vector<Run> &runs) override;

    // Writes the table in Markdown. Returns true when every row has its
    // figures and meets its target.
    bool printTable(std::ostream &out) const;

private:
    bool value(const std::string &name, const std::string &counter, double *result) const;

    std::vector<Row> mRows;
    std::map<std::string, double> mSeconds;
    std::map<std::string, std::map<std::string, double>> mCounters;
};
