/*
 * Creates the Qt application first, then initialises, runs and shuts down the selected benchmarks.
 */
#include "qt_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

int qtBenchmarkMain(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
