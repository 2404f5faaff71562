#pragma once
// Splitting table text into lines and cells, and fetching that text from a resource, a file or the
// asset service.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Task.h"

namespace Orvane {

// The line consumer: the cells of one non-empty line and their count. The list is reused for the
// next line, so a consumer copies what it keeps.
using CSVParserCallback = std::function<bool(const std::vector<std::string>& cells, int count)>;

class CSVLoaderBase {
public:
    virtual ~CSVLoaderBase() = default;

    // Calls `callback` for every non-empty line, then `loadedCallback`. No text: nothing is called.
    void Load(std::optional<std::string_view> text, const std::function<void()>& loadedCallback = {});
    // Fills _lineList with the cells of one line and returns their count.
    int CollectLineData(std::string_view line);

    // Line number (from 1, blank lines counted) of the line being handed to `callback`.
    int CurrentLineNumber() const { return _currentLine; }
    // Name of the text being loaded, for error messages ("CSVData/Mission", a file path, ...).
    const std::string& SourceName() const { return _sourceName; }
    void SourceName(std::string name) { _sourceName = std::move(name); }

    CSVParserCallback callback;

protected:
    std::vector<std::string> _lineList;
    int _currentLine = 0;
    std::string _sourceName;
};

class ICSVLoader {
public:
    virtual ~ICSVLoader() = default;
    virtual void LoadPath(const std::string& path, bool async, bool resource,
                          std::function<void()> loadedCallback) = 0;
    virtual Task LoadPathAsync(std::string path, std::function<void()> loadedCallback) = 0;
};

class CSVOrbisLoader : public CSVLoaderBase, public ICSVLoader {
public:
    // resource: the packaged text at a path without extension; else a file (synchronously, or
    // step-wise through the asset service when async). Authoring errors are logged with the source,
    // row and column, then rethrown.
    void LoadPath(const std::string& path, bool async, bool resource,
                  std::function<void()> loadedCallback) override;
    // Loads the text asset named `bundleName` through the asset service and parses it. When the
    // asset cannot be had the task ends without parsing (see Delivered()).
    Task LoadPathAsync(std::string bundleName, std::function<void()> loadedCallback) override;

    // Whether the last asynchronous load got its text and parsed it.
    bool Delivered() const { return _delivered; }
    // Why the last asynchronous load did not deliver ("" when it did).
    const std::string& Error() const { return _error; }

    // Parses with the source named in the log when an authoring error stops it.
    void LoadNamed(std::string_view text, const std::string& sourceName,
                   const std::function<void()>& loadedCallback);

private:
    bool _delivered = false;
    std::string _error;
};

class CSVParser : public CSVOrbisLoader {};

// Text as the tables expect it: a leading byte-order mark removed, invalid UTF-8 replaced by U+FFFD.
std::string CSVCleanText(std::string_view bytes);

} // namespace Orvane
