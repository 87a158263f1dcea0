/*
 * Runs the stored step once, dropping it when it reports the end.
 */
#include "creator/sliced_work.h"

bool SlicedWork::runSlice() {
    if (!step_ || !step_()) return false;
    step_ = nullptr;
    return true;
}
