/*
 * Resumes at the unfinished action on each call; an empty sequence finishes at once.
 */
#include "platform/actions/sequence.h"

namespace platform {

bool Sequence::step(Node& target, double& dt) {
    while (current_ < steps_.size()) {
        if (!steps_[current_]->step(target, dt)) return false;
        ++current_;
    }
    return true;
}

} // namespace platform
