#pragma once
// Engine tests that talk to a real HTTP server on 127.0.0.1.
#include <thread>

#include "data/DataSettings.h"
#include "data/TableFolder.h"
#include "platform/net/LocalHttpServer.h"

namespace Orvane::Testing {

class RemoteTest : public TableFolderTest {
protected:
    void SetUp() override {
        TableFolderTest::SetUp();
        DataSettings::ContentBaseURL(server.Url("/embertide/live"));
    }
    // Steps frames until `done`; the transfers run on worker threads in real time, so a frame
    // that finds nothing new yields to them. The cap only guards against a hang.
    template <class P> bool StepUntil(P done, int maxFrames = 200000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            StepFrames(1);
            std::this_thread::yield();
        }
        return done();
    }

    LocalHttpServer server;
};

} // namespace Orvane::Testing
