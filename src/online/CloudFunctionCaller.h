#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

// The client of the game's cloud functions. Requests return at once; the callback runs later on the main
// thread with success and, on success, the response body.
class CloudFunctionCaller : public engine::Component {
public:
    using CloudCallback = std::function<void(bool success, const std::string& result)>;

    // Calls the service's clock ("GetTime"); the answer is a NetTime record.
    virtual void GetNetTimeAsync(CloudCallback cloudCallback) = 0;
};
