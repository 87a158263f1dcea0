#pragma once

// A SQLite file-system layer for tests that wraps the default one and fails on demand with
// the codes a real disk gives: what a full disk, a missing permission, a read-only file or an
// exhausted descriptor table look like from inside SQLite, without needing either the fault
// or a non-root user. Open a store on it by naming kFaultVfs in its options.

inline constexpr const char* kFaultVfs = "quilvane-fault";

struct FaultPlan {
    // Opening a file of these kinds (SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL, ...) fails with
    // openCode.
    int openKinds = 0;
    int openCode = 0;
    // The main database opens read-only, as the default layer does for a file the user may
    // read but not write.
    bool mainReadOnly = false;
    // Writes fail with writeCode once writesBeforeFault of them have gone through.
    int writeCode = 0;
    int writesBeforeFault = 0;
    // Every sync fails with syncCode.
    int syncCode = 0;
};

// Registers the layer (once; it never becomes the default) and returns the plan it follows,
// which a test may change at any moment. Starts with no faults.
FaultPlan& faultPlan();
// Back to no faults, with the write count at zero.
void clearFaults();
// How many operations the plan has failed since the last clearFaults.
int faultsInjected();
