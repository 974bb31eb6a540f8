#pragma once
// What the number boxes of the screens let the user type, as checks on the
// text a keystroke or a paste would leave.

#include <QString>
#include <optional>

namespace qmv {

// Digits with at most one decimal point and a minus sign only in front
// ("-", "12.", ".5" and "-3.25" pass; "1-2", "1.2.3" and "a" do not).
bool isNumericInput(const QString& text);

// A whole number of up to six digits shown with a thousands comma: the text
// with its commas set again ("1234" gives "1,234"), or nullopt when it is no
// such number.
std::optional<QString> commaInput(const QString& text);

} // namespace qmv
