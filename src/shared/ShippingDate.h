#pragma once
// The shipping date of the shipping-date mode, as every program asks it: an
// input box taking eight digits that form a real date from 2002-01-01 to
// 2499-12-31, kept as "yyyy/mm/dd".

#include <QDate>
#include <QString>

#include <optional>

namespace qmv::shared {

// The answer as "yyyy/mm/dd", or nullopt when it is no such date (blanks
// around the digits are ignored).
std::optional<QString> shippingDateAnswer(const QString& answer);

// Asks "出荷年月日をいれてください。" with today as the default until a date is
// given. With cancelLeaves a cancelled box answers nullopt; otherwise a
// cancelled box is asked again.
std::optional<QString> askShippingDate(const QDate& today, bool cancelLeaves);

} // namespace qmv::shared
