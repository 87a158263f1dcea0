#include "platform/http/http_on_stage.h"

#include "platform/http/http_client.h"
#include "platform/scene/stage.h"

namespace platform {

void deliverHttpResponsesEachFrame(Stage& stage) {
    // A client never made has sent nothing, so there is nothing to deliver.
    stage.addFrameCallback([](float) {
        if (HttpClient* client = httpClientIfMade()) client->deliverResponses();
    });
}

} // namespace platform
