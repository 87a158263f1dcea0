#pragma once

namespace platform {

class Stage;

// Delivers the shared HTTP client's responses from the stage's frame, on the main thread and
// whatever scene is shown.
void deliverHttpResponsesEachFrame(Stage& stage);

} // namespace platform
