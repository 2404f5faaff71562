#pragma once
// The one way JSON from outside the program is read (saves, the preference store, remote values,
// catalogs, service files, HTTP bodies): the text is refused above a size cap, and the parse stops
// as soon as arrays and objects nest deeper than a bound. The parse itself never recurses, and
// neither does anything the game does later with a document of bounded depth (copy, dump, walk).
//
//   std::string error;
//   auto doc = JsonReader::Parse<nlohmann::json>(text, &error);
//   if (!doc) Log::Warning("Thing: " + path + " " + error + "; defaults kept");
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orvane::JsonReader {

struct Limits {
    size_t maxBytes = 4u << 20;
    // Deepest nesting of arrays and objects; every file of ours needs fewer than ten levels.
    int maxDepth = 32;
};

// The caps of every kind of outside JSON, kept in one place.
namespace Caps {
inline constexpr Limits Save{64u << 20, 32};        // skin lists grow with play
inline constexpr Limits Preferences{4u << 20, 32};
inline constexpr Limits RemoteValues{4u << 20, 32}; // a few hundred bytes in practice
inline constexpr Limits Catalog{16u << 20, 32};
inline constexpr Limits Asset{16u << 20, 32};       // downloaded JSON assets (mixers)
inline constexpr Limits ServiceFile{16u << 20, 32}; // notification schedule, best scores, cloud
} // namespace Caps

namespace detail {

// Builds the document as nlohmann's own DOM builder does, but refuses to open a level past the bound.
template <class J> class DepthLimitedBuilder {
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    DepthLimitedBuilder(J& root, int maxDepth) : _dom(root, false), _maxDepth(maxDepth) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return _dom.number_float(v, s); }
    bool string(string_t& v) { return _dom.string(v); }
    bool binary(binary_t& v) { return _dom.binary(v); }
    bool start_object(std::size_t n) { return Open() && _dom.start_object(n); }
    bool key(string_t& v) { return _dom.key(v); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t n) { return Open() && _dom.start_array(n); }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    template <class Exception> bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
        _syntaxError = "is not valid JSON (" + std::string(ex.what()) + ")";
        (void)position;
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    const std::string& SyntaxError() const { return _syntaxError; }

private:
    bool Open() {
        if (++_depth > _maxDepth) {
            _tooDeep = true;
            return false;
        }
        return true;
    }
    nlohmann::detail::json_sax_dom_parser<J> _dom;
    int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
    std::string _syntaxError;
};

} // namespace detail

// The document, or none with `error` (if given) saying why in a few words fit for a log line.
template <class J = nlohmann::json>
std::optional<J> Parse(const char* data, size_t size, std::string* error = nullptr, Limits limits = {}) {
    auto fail = [&](std::string why) -> std::optional<J> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (size > limits.maxBytes)
        return fail("is " + std::to_string(size) + " bytes, more than the " + std::to_string(limits.maxBytes) +
                    " allowed");
    J doc;
    detail::DepthLimitedBuilder<J> builder(doc, limits.maxDepth);
    bool ok = J::sax_parse(data, data + size, &builder, nlohmann::detail::input_format_t::json, true);
    if (builder.TooDeep())
        return fail("nests deeper than " + std::to_string(limits.maxDepth) + " levels");
    if (!ok || doc.is_discarded())
        return fail(builder.SyntaxError().empty() ? "is not valid JSON" : builder.SyntaxError());
    return doc;
}

template <class J = nlohmann::json>
std::optional<J> Parse(std::string_view text, std::string* error = nullptr, Limits limits = {}) {
    return Parse<J>(text.data(), text.size(), error, limits);
}

template <class J = nlohmann::json>
std::optional<J> Parse(const std::vector<uint8_t>& bytes, std::string* error = nullptr, Limits limits = {}) {
    return Parse<J>(reinterpret_cast<const char*>(bytes.data()), bytes.size(), error, limits);
}

} // namespace Orvane::JsonReader
