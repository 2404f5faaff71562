#pragma once
// The review-control file: which application version is the review build.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "data/ParseUtility.h"
#include "data/RemoteKeyValueFile.h"

namespace Orvane {

class ReviewControlUtility {
public:
    static inline const std::string REVIEWCONTROLL_DATA_NAME = "ReviewControlData.csv";

    static Task ReviewControlDataLoad(std::function<void(std::string)> errorCallback);
    static const KeyValueTable& ReviewCtrlData() { return *Kept(); }

    // Texts have every backslash + n turned into a line break.
    template <class T> static T GetValue(const std::string& key) {
        const std::string* v = RemoteKeyValueFile::Find(Kept().get(), key);
        if (!v) return T{};
        T value = ParseUtility::GetValue<T>(*v);
        if constexpr (std::is_same_v<T, std::string>) {
            std::string out;
            out.reserve(value.size());
            for (size_t i = 0; i < value.size(); ++i) {
                if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
                    out += '\n';
                    ++i;
                } else {
                    out += value[i];
                }
            }
            return out;
        }
        return value;
    }

    static bool IsTestEnverment();

private:
    // The run's fetched file, kept by the game context (empty until fetched).
    static std::shared_ptr<KeyValueTable>& Kept();
};

} // namespace Orvane
