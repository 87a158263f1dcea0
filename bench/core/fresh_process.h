#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>

// Cold figures: a measurement run again in a fresh process of this same program, whose
// memory has never held a search, so that a first use's cost (fresh pages, tables made)
// shows; the warm figures of the same run keep theirs.

using FreshFigures = std::map<std::string, double>;
using FreshMeasure = std::function<FreshFigures(const std::string& arg)>;

// Names a measurement a fresh process can run.
void registerFreshMeasure(const std::string& name, FreshMeasure measure);

// Runs measurement `name` in a fresh process (with arg) and puts its figures into the
// benchmark's counters.
void runFresh(benchmark::State& state, const std::string& name, const std::string& arg = "");

// The minor page faults of this process so far: each one a page touched for the first time.
double pageFaults();
// This thread's CPU time in milliseconds.
double cpuMs();

// The program's main: a fresh process (started with --fresh=NAME ARG) runs its one
// measurement and prints its figures; otherwise the benchmarks run.
int freshProcessMain(int argc, char** argv);
