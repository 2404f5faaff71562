/*
 * Represents one row of the translation table: a plain text key and an optional cell for each
 * language. A loader can fill the private fields through the member pointers listed in
 * CSVBindings, and readers get them back by reference, so a returned reference lasts only as long
 * as the row.
 */
#pragma once
#include <optional>
#include <string>

#include "data/CSVColumnAttribute.h"

namespace Orvane {

// One text key of the Language table with its cell per language; a cell missing from a short row
// is none.
class LanguageCSVData {
public:
    const std::string& Key() const { return _key; }
    // An optional without a value means there was no cell, which differs from one holding an empty
    // string; test it before using the text.
    const std::optional<std::string>& Korean() const { return _korean; }
    const std::optional<std::string>& English() const { return _english; }
    const std::optional<std::string>& Indonesia() const { return _indonesia; }
    const std::optional<std::string>& ChineseSimplified() const { return _chineseSimplified; }
    const std::optional<std::string>& ChineseTraditional() const { return _chineseTraditional; }
    const std::optional<std::string>& Portuguese() const { return _portuguese; }
    const std::optional<std::string>& Spanish() const { return _spanish; }
    const std::optional<std::string>& Russian() const { return _russian; }
    const std::optional<std::string>& German() const { return _german; }
    const std::optional<std::string>& French() const { return _french; }
    const std::optional<std::string>& Turkish() const { return _turkish; }
    const std::optional<std::string>& Italian() const { return _italian; }
    const std::optional<std::string>& Japanese() const { return _japanese; }
    const std::optional<std::string>& Thai() const { return _thai; }
    const std::optional<std::string>& Vietnamese() const { return _vietnamese; }

    static const CSVBindingTable<LanguageCSVData>& CSVBindings() {
        using L = LanguageCSVData;
        // The list is built once, on the first call, and shared by later ones. A new language
        // needs a field, a getter and an entry here; without the entry the field would stay none
        // in each row.
        static const CSVBindingTable<L> t{
            CSVProperty("Key", &L::_key, true),
            CSVProperty("Korean", &L::_korean),
            CSVProperty("English", &L::_english),
            CSVProperty("Indonesia", &L::_indonesia),
            CSVProperty("ChineseSimplified", &L::_chineseSimplified),
            CSVProperty("ChineseTraditional", &L::_chineseTraditional),
            CSVProperty("Portuguese", &L::_portuguese),
            CSVProperty("Spanish", &L::_spanish),
            CSVProperty("Russian", &L::_russian),
            CSVProperty("German", &L::_german),
            CSVProperty("French", &L::_french),
            CSVProperty("Turkish", &L::_turkish),
            CSVProperty("Italian", &L::_italian),
            CSVProperty("Japanese", &L::_japanese),
            CSVProperty("Thai", &L::_thai),
            CSVProperty("Vietnamese", &L::_vietnamese),
        };
        return t;
    }

private:
    std::string _key;
    // These start as none, so a language the loader does not set reads as missing rather than as
    // empty text.
    std::optional<std::string> _korean, _english, _indonesia, _chineseSimplified, _chineseTraditional,
        _portuguese, _spanish, _russian, _german, _french, _turkish, _italian, _japanese, _thai, _vietnamese;
};

} // namespace Orvane
