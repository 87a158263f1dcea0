/*
 * Looks up the shared client anew on each frame, so a replacement set later is used.
 */
#include "platform/http/http_on_stage.h"

#include "platform/http/http_client.h"
#include "platform/scene/stage.h"

namespace platform {

void deliverHttpResponsesEachFrame(Stage& stage) {
    stage.addFrameCallback([](float) { httpClient().deliverResponses(); });
}

} // namespace platform
