/*
 * Turns the lines handed over by the splitter into records, filling members through the bindings
 * of type T. The first non-empty line names the columns, the second describes their types, and
 * each later one becomes a record for the consumer. Column entries and the primary key point into
 * the mapper's own copy of the bindings, and the line handler captures `this`, so a mapper must
 * not be copied or moved once built. The line counter is not reset between loads, so one mapper
 * serves one text.
 */
#pragma once
// Rows of a table into records of type T, by matching header cells against T's column bindings.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CSVColumnAttribute.h"
#include "data/CSVConvert.h"
#include "data/CSVLoaderBase.h"
#include "data/DataParserException.h"

namespace Orvane {

template <class T> class CSVMapperBase : public CSVParser {
public:
    using DataMappingCallback = std::function<void(T&&)>;

    CSVMapperBase() {
        callback = [this](const std::vector<std::string>& cells, int count) { return Update(cells, count); };
    }
    ~CSVMapperBase() override = default;

    DataMappingCallback Callback;
    CSVBinding<T>* _primaryKey = nullptr;
    std::vector<CSVBinding<T>*> _column;

protected:
    virtual void Parsing(const std::vector<std::string>& cells, int count) = 0;
    virtual CSVConverter GetParser(const CSVColumnAttribute& binding, bool isCustomParser) = 0;

    bool Update(const std::vector<std::string>& cells, int count) {
        try {
            // The flag is needed besides the key: a T without a primary key would otherwise have
            // its second line taken for another header.
            if (!_primaryKey && !_initialized)
                InitializeColumn(cells);
            else if (_lineCount == 1)
                ColumnType(cells, count);
            else if (_lineCount >= _realDataLineCount)
                Parsing(cells, count);
        } catch (const CSVDataException&) {
            // SetCell has already attached the exact column; wrapping the error again would reduce
            // it to column 0.
            throw;
        } catch (const std::exception& e) {
            // Errors raised by the record consumer (a duplicate key) get the row they belong to.
            throw CSVDataException(e.what(), _currentLine, 0, "");
        }
        ++_lineCount;
        return true;
    }

    void InitializeColumn(const std::vector<std::string>& cells) {
        _initialized = true;
        // A null entry marks a header cell that no binding claimed, and its cells are skipped in
        // the later rows.
        _column.assign(cells.size(), nullptr);
        _bindings = T::CSVBindings();
        // Fields first, then properties, each in declaration order.
        for (int pass = 0; pass < 2; ++pass) {
            // Taken by reference because the addresses go into _primaryKey and _column; _bindings
            // must not be resized or reassigned after this.
            for (auto& b : _bindings) {
                if (b.attribute._isField != (pass == 0)) continue;
                b.attribute._Parser = GetParser(b.attribute, true);
                if (b.attribute._primaryKey && !_primaryKey) _primaryKey = &b;
                // The search stops at the first header cell with the name, so a repeated column
                // stays unbound.
                for (size_t i = 0; i < cells.size(); ++i) {
                    if (cells[i] == b.attribute._name) {
                        _column[i] = &b;
                        break;
                    }
                }
            }
        }
    }

    void ColumnType(const std::vector<std::string>& cells, int count) {
        // The type row must match the header's cell count exactly, whereas data rows may be
        // shorter or longer.
        if (static_cast<size_t>(count) != _column.size())
            throw CSVDataException("Column 수가 일치하지 않음!", _currentLine, 0, "");
        for (size_t i = 0; i < _column.size(); ++i) {
            CSVBinding<T>* b = _column[i];
            if (!b) continue;
            CSVColumnAttribute& a = b->attribute;
            a._columnType = cells[i];
            if (!a._bitEnum) continue;
            // "Enum(A,B,C)" is stripped to "A,B,C", which then gives A = 1, B = 2 and C = 4. Names
            // are not trimmed, so a blank after a comma becomes part of the name.
            std::string names;
            for (size_t p = 0; p < cells[i].size();) {
                if (cells[i].compare(p, 5, "Enum(") == 0) {
                    p += 5;
                } else if (cells[i][p] == ')') {
                    ++p;
                } else {
                    names += cells[i][p++];
                }
            }
            a._bitEnumNameList.clear();
            int64_t bit = 0;
            size_t start = 0;
            for (;;) {
                size_t comma = names.find(',', start);
                std::string name =
                    names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!a._bitEnumNameList.emplace(name, int64_t(1) << bit).second)
                    throw CSVDataException("bitEnum 중복 키", _currentLine, static_cast<int>(i) + 1, a._name);
                ++bit;
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
    }

    // Converts one cell into its member, with the row and column attached to any error.
    void SetCell(T& record, CSVBinding<T>& b, const std::string& cell, size_t column) {
        try {
            CSVConverter conv = b.attribute._Parser;
            if (!conv)
                throw std::runtime_error("no conversion for a member of type " + b.attribute.VariableType());
            b.set(record, conv(cell, b.attribute));
        } catch (const CSVDataException&) {
            throw;
        } catch (const std::exception& e) {
            throw CSVDataException(e.what(), _currentLine, static_cast<int>(column) + 1, b.attribute._name);
        }
    }

    int _realDataLineCount = 2;
    // Counts non-empty lines only, so blank lines do not shift the header, type and data roles;
    // _currentLine does count them, to match the row seen in an editor.
    int _lineCount = 0;
    bool _initialized = false;
    // This load's copy of the bindings: their conversions and type-row data describe one text only.
    CSVBindingTable<T> _bindings;
};

template <class T> class CSVOrbisMapper : public CSVMapperBase<T> {
protected:
    void Parsing(const std::vector<std::string>& cells, int count) override {
        T record{};
        size_t n = this->_column.size();
        for (size_t i = 0; i < n; ++i) {
            CSVBinding<T>* b = this->_column[i];
            // A short row leaves the remaining members value-initialised: with four columns and
            // two cells, the last two keep their defaults. Cells beyond the header are not reached
            // at all.
            if (!b || static_cast<int>(i) >= count) continue;
            this->SetCell(record, *b, cells[i], i);
        }
        if (this->Callback) this->Callback(std::move(record));
    }

    CSVConverter GetParser(const CSVColumnAttribute& binding, bool isCustomParser) override {
        return CSVConvert::Select(binding, isCustomParser);
    }
};

} // namespace Orvane
