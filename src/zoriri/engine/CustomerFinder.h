#pragma once
// What the customer finder looks for: company names that contain the typed
// text, taken literally (no pattern characters) and without regard to case.

#include <QString>
#include <QVariant>

namespace qmv::zoriri {

bool customerNameMatches(const QVariant& companyName, const QString& typed);

} // namespace qmv::zoriri
