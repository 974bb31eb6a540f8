/*
 * Strips the thousands commas from numeric text, as text through DelComma or as a 32-bit number
 * through DelComma_Val. In both families the box and column overloads only fetch the value and
 * pass it on to the first one.
 */
#include "shared/forms/Comma.h"

#include "platform/core/Vb.h"
#include "platform/grid/GridColumn.h"

#include <QLineEdit>

namespace qmv::shared {

QString DelComma(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    t.remove(u',');
    return t;
}

QString DelComma(const QLineEdit& box)
{
    return DelComma(box.text());
}

QString DelComma(const GridColumn& column)
{
    return DelComma(column.Text());
}

int32_t DelComma_Val(const QVariant& value)
{
    if (value.isNull())
        return 0;
    QString t = value.toString();
    // Every comma goes: "1,200,000" is one million two hundred thousand.
    t.remove(u',');
    // Text after the number is ignored: "1,250kg" gives 1250.
    return vb::CLng(vb::Val(t));
}

int32_t DelComma_Val(const QLineEdit& box)
{
    return DelComma_Val(QVariant(box.text()));
}

int32_t DelComma_Val(const GridColumn& column)
{
    return DelComma_Val(column.Value());
}

} // namespace qmv::shared
