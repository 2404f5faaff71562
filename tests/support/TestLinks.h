#pragma once
// Links for tests: what the game opened is kept here instead of going to a browser.
#include <string>
#include <vector>

#include "core/ILinks.h"

namespace Orvane::Testing {

class TestLinks : public ILinks {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

} // namespace Orvane::Testing
