#pragma once
// Links that leave the game (the store page), as the lower layers see them.
#include <string>

namespace Orvane {

class ILinks {
public:
    virtual ~ILinks() = default;
    // Opens `url` outside the game; false when it could not be opened.
    virtual bool Open(const std::string& url) = 0;
};

} // namespace Orvane
