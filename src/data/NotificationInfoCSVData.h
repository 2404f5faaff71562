/*
 * Describes one local notification: whether it is used, its texts, its start time and whether it
 * repeats. CSVBindings ties the columns to the fields, and each member pointer carries its field's
 * type, so int, bool and string columns fit in one list.
 */
#pragma once
#include <string>

#include "data/CSVColumnAttribute.h"

namespace Orvane {

// One local notification. The body key is Contents + "_01" .. "_NN" (NN = ContentsCount).
class NotificationInfoCSVData {
public:
    int Index() const { return _index; }
    bool Use() const { return _use; }
    const std::string& CategoryType() const { return _categoryType; }
    const std::string& Title() const { return _title; }
    const std::string& Contents() const { return _contents; }
    // With Contents "NOTI" and a ContentsCount of 3, the body keys are "NOTI_01", "NOTI_02" and
    // "NOTI_03".
    int ContentsCount() const { return _contentsCount; }
    int StartHour() const { return _startHour; }
    int StartMin() const { return _startMin; }
    bool Repeatinterval() const { return _repeatinterval; }

    static const CSVBindingTable<NotificationInfoCSVData>& CSVBindings() {
        using N = NotificationInfoCSVData;
        static const CSVBindingTable<N> t{
            CSVProperty("Index", &N::_index, true),
            CSVProperty("Use", &N::_use),
            CSVProperty("CategoryType", &N::_categoryType),
            CSVProperty("Title", &N::_title),
            CSVProperty("Contents", &N::_contents),
            CSVProperty("ContentsCount", &N::_contentsCount),
            CSVProperty("StartHour", &N::_startHour),
            CSVProperty("StartMin", &N::_startMin),
            CSVProperty("Repeatinterval", &N::_repeatinterval),
        };
        return t;
    }

private:
    int _index = 0;
    // Starts as false, so a row whose Use cell is never set counts as not in use.
    bool _use = false;
    std::string _categoryType;
    std::string _title;
    std::string _contents;
    int _contentsCount = 0;
    int _startHour = 0;
    int _startMin = 0;
    bool _repeatinterval = false;
};

} // namespace Orvane
