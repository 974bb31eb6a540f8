#pragma once
// The date and time texts of the menus' clocks.

#include <QDateTime>
#include <QString>

namespace qmv::zoriri::clock {

// "2024年1月5日(金)": western year, month and day without leading zeros.
QString westernDate(const QDate& d);
// "令6年1月5日(金)": first character of the era name and the era year.
QString eraDate(const QDate& d);
// "PM  3:07:09": AM or PM, two blanks, the hour of the 12-hour clock without
// leading zero (noon and midnight show 12), minutes and seconds in two digits.
QString time12(const QTime& t);

} // namespace qmv::zoriri::clock
