/*
 * Orders and prints layout versions whose parts may each be missing. Comparison goes field by
 * field and stops at the first difference.
 */
#include "save/ProtocolVersion.h"

#include "platform/engine/Log.h"

namespace Orvane {

namespace {
// A missing value sorts below a present one, even 0, and two missing values tie.
template <class T>
std::strong_ordering CompareOptional(const std::optional<T>& a, const std::optional<T>& b) {
    if (a.has_value() != b.has_value())
        return a.has_value() ? std::strong_ordering::greater : std::strong_ordering::less;
    if (!a) return std::strong_ordering::equal;
    return *a <=> *b;
}
} // namespace

std::strong_ordering ProtocolVersion::operator<=>(const ProtocolVersion& other) const {
    if (auto c = CompareOptional(_groupDate, other._groupDate); c != 0) return c;
    if (auto c = CompareOptional(_majorVersion, other._majorVersion); c != 0) return c;
    // A missing minor ranks as 0 here, level with an explicit 0.
    return ImpliedMinorVersion() <=> other.ImpliedMinorVersion();
}

bool ProtocolVersion::operator==(const ProtocolVersion& other) const {
    return _majorVersion == other._majorVersion && _minorVersion == other._minorVersion &&
           ImpliedMinorVersion() == other.ImpliedMinorVersion();
}

std::string ProtocolVersion::ToString() const {
    // Two digits are a minimum, not a limit: 7 and 123 give "07.123", and no numbers at all give
    // ".".
    std::string major = _majorVersion ? Log::Format("%02u", static_cast<unsigned>(*_majorVersion)) : "";
    std::string minor = _minorVersion ? Log::Format("%02u", static_cast<unsigned>(*_minorVersion)) : "";
    return major + "." + minor;
}

} // namespace Orvane
