#pragma once

// The body of main() for a benchmark program whose code under test needs a Qt application (an
// event loop, Qt's network or threads): runs the benchmarks the command line selects inside one.
int qtBenchmarkMain(int argc, char** argv);
