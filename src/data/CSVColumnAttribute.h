#pragma once
// Column bindings: which record member a column fills and how its text is converted.
//
// A record type declares its bindings once, in a static table:
//
//   static const CSVBindingTable<MissionCSVData>& CSVBindings() {
//       static const CSVBindingTable<MissionCSVData> t{
//           CSVProperty("Index", &MissionCSVData::_index, true),
//           CSVProperty("MissionDesc", &MissionCSVData::_missinoDesc),
//       };
//       return t;
//   }
//
// Fields (CSVField) are matched before properties (CSVProperty), whatever the table's order.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CSVValue.h"

namespace Orvane {

class CSVColumnAttribute;
// Conversion of one cell; null when the member type has none.
using CSVConverter = CSVValue (*)(std::string_view text, const CSVColumnAttribute& binding);

class CSVColumnAttribute {
public:
    CSVColumnAttribute() = default;
    CSVColumnAttribute(std::string name, bool primaryKey, bool bitEnum, std::string variableType,
                       std::optional<std::string> excludeBracket)
        : _name(std::move(name)), _variableType(std::move(variableType)), _primaryKey(primaryKey),
          _bitEnum(bitEnum), _excludeBracket(std::move(excludeBracket)) {}

    const std::string& Name() const { return _name; }
    bool PrimaryKey() const { return _primaryKey; }
    bool BitEnum() const { return _bitEnum; }
    // The declared type text, or the member's type name when none was declared.
    std::string VariableType() const { return _variableType.empty() ? _memberTypeName : _variableType; }

    std::string _name;
    bool _hasMember = false;        // the binding is attached to a field or property
    bool _isField = false;          // ... and which of the two
    CSVConverter _Parser = nullptr; // chosen once per load
    std::string _variableType;
    bool _primaryKey = false;
    bool _bitEnum = false;
    std::string _columnType;
    std::map<std::string, int64_t> _bitEnumNameList;
    std::optional<std::string> _excludeBracket;

    // What the member holds, filled in by the declaration helpers.
    CSVValueKind _memberKind = CSVValueKind::Unsupported;
    std::string _memberTypeName;
    const CSVEnumInfo* _enumInfo = nullptr;
};

template <class T> struct CSVBinding {
    CSVColumnAttribute attribute;
    std::function<void(T&, CSVValue&&)> set;
    std::function<CSVValue(const T&)> get;
};

template <class T> using CSVBindingTable = std::vector<CSVBinding<T>>;

namespace Detail {
template <class V> const CSVEnumInfo* EnumInfoFor() {
    if constexpr (std::is_enum_v<V>)
        return &CSVEnumInfoOf(V{});
    else
        return nullptr;
}
template <class V> std::string TypeNameFor() {
    switch (CSVKind<V>()) {
    case CSVValueKind::Bool:
        return "Boolean";
    case CSVValueKind::Byte:
        return "Byte";
    case CSVValueKind::Short:
        return "Int16";
    case CSVValueKind::UShort:
        return "UInt16";
    case CSVValueKind::Int:
        return "Int32";
    case CSVValueKind::UInt:
        return "UInt32";
    case CSVValueKind::Long:
        return "Int64";
    case CSVValueKind::ULong:
        return "UInt64";
    case CSVValueKind::Float:
        return "Single";
    case CSVValueKind::Double:
        return "Double";
    case CSVValueKind::String:
        return "String";
    case CSVValueKind::Enum:
        return EnumInfoFor<V>()->typeName;
    case CSVValueKind::StringArray:
        return "String[]";
    case CSVValueKind::IntArray:
        return "Int32[]";
    case CSVValueKind::UIntArray:
        return "UInt32[]";
    case CSVValueKind::FloatArray:
        return "Single[]";
    case CSVValueKind::DateTime:
        return "DateTime";
    case CSVValueKind::Color:
        return "Color";
    case CSVValueKind::Unsupported:
        break;
    }
    return "Object";
}

template <class T, class V>
CSVBinding<T> MakeBinding(bool isField, std::string name, V T::*member, bool primaryKey, bool bitEnum,
                          std::string variableType, std::optional<std::string> excludeBracket) {
    CSVBinding<T> b;
    b.attribute = CSVColumnAttribute(std::move(name), primaryKey, bitEnum, std::move(variableType),
                                     std::move(excludeBracket));
    b.attribute._hasMember = true;
    b.attribute._isField = isField;
    b.attribute._memberKind = CSVKind<V>();
    b.attribute._memberTypeName = TypeNameFor<V>();
    b.attribute._enumInfo = EnumInfoFor<V>();
    b.set = [member](T& record, CSVValue&& value) { CSVAssign(record.*member, std::move(value)); };
    b.get = [member](const T& record) { return CSVRead(record.*member); };
    return b;
}
} // namespace Detail

template <class T, class V>
CSVBinding<T> CSVField(std::string name, V T::*member, bool primaryKey = false, bool bitEnum = false,
                       std::string variableType = "",
                       std::optional<std::string> excludeBracket = std::nullopt) {
    return Detail::MakeBinding(true, std::move(name), member, primaryKey, bitEnum, std::move(variableType),
                               std::move(excludeBracket));
}

template <class T, class V>
CSVBinding<T> CSVProperty(std::string name, V T::*member, bool primaryKey = false, bool bitEnum = false,
                          std::string variableType = "",
                          std::optional<std::string> excludeBracket = std::nullopt) {
    return Detail::MakeBinding(false, std::move(name), member, primaryKey, bitEnum, std::move(variableType),
                               std::move(excludeBracket));
}

} // namespace Orvane
