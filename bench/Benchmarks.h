#pragma once

class QString;
class Summary;

// Each group registers its benchmarks with Google Benchmark and its rows with
// the summary; release ends what it made while the application still runs.
void registerStartupBenchmarks(Summary &summary);
void registerEditorBenchmarks(Summary &summary);
void registerHistoryBenchmarks(Summary &summary);
void registerStatusBenchmarks(Summary &summary);
void registerKeyboardBenchmarks(Summary &summary);
void registerFolderBenchmarks(Summary &summary);
void registerRenderBenchmarks(Summary &summary);
void releaseEditorBenchmarks();
void releaseFolderBenchmarks();
void releaseRenderBenchmarks();

// Copies the picture set into folder, as a user's layouts folder holds it.
// Returns false when a picture cannot be copied.
bool copyPictureSet(const QString &folder);

// The repetitions of a benchmark: usual, or TESSARY_BENCH_REPETITIONS when
// set (more for a profile, fewer for a quick look).
int repetitions(int usual);
