#pragma once
// Load errors of the table loader.
#include <stdexcept>
#include <string>

namespace Orvane {

// A table file that is not there.
class DataParserException : public std::runtime_error {
public:
    explicit DataParserException(const std::string& message) : std::runtime_error(message) {}
};

// An authoring error inside a table. what() is the bare message; where it happened is kept apart
// so that the log can name the row and column a designer has to fix.
class CSVDataException : public std::runtime_error {
public:
    CSVDataException(const std::string& message, int row, int column, std::string columnName)
        : std::runtime_error(message), _row(row), _column(column), _columnName(std::move(columnName)) {}
    // Line of the text, counted from 1 (blank lines included); 0 when unknown.
    int Row() const { return _row; }
    // Cell of the line, counted from 1; 0 when the error concerns the whole line.
    int Column() const { return _column; }
    const std::string& ColumnName() const { return _columnName; }
    // "row 5, column 3 (MissionType)"
    std::string Where() const;

private:
    int _row;
    int _column;
    std::string _columnName;
};

} // namespace Orvane
