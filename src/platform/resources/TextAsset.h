#pragma once
// A text resource: a table, a JSON file, a downloaded text.
#include <string>

namespace Orvane {

class TextAsset {
public:
    TextAsset(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}
    const std::string& Name() const { return _name; }
    const std::string& Text() const { return _text; }

private:
    std::string _name;
    std::string _text;
};

} // namespace Orvane
