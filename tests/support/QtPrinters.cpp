/*
 * Prints Qt values into assertion messages as readable text. The string and view overloads, the
 * QChar overload and UTF-8 byte arrays share one quoting helper, while bytes that do not decode
 * are escaped one by one. A variant is printed with its type name and passes strings, byte arrays
 * and lists on to the other printers, so nested lists recurse.
 */
#include "support/QtPrinters.h"

#include <QMetaType>
#include <QStringDecoder>

#include <ostream>

namespace {

// Quotes and backslashes escaped, and the characters that would break the
// failure's line (line feeds, tabs, other control characters) written as
// escapes; everything else, Japanese included, as UTF-8.
void printQuoted(QStringView s, std::ostream* os)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (u < 0x20 || u == 0x7f)
                out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    *os << out.toUtf8().toStdString();
}

template <typename List>
void printList(const List& list, std::ostream* os)
{
    *os << '{';
    // Two strings print as { "a", "b" } and an empty list as {}.
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i ? ", " : " ");
        PrintTo(list.at(i), os);
    }
    *os << (list.isEmpty() ? "}" : " }");
}

} // namespace

void PrintTo(const QString& s, std::ostream* os)
{
    // A null string equals an empty one in Qt, so the null is spelled out to tell them apart.
    if (s.isNull()) {
        *os << "QString()";
        return;
    }
    printQuoted(s, os);
}

void PrintTo(QStringView s, std::ostream* os)
{
    printQuoted(s, os);
}

void PrintTo(QChar c, std::ostream* os)
{
    // The code follows the character, as in "A" (U+0041), which still identifies half of a
    // surrogate pair.
    printQuoted(QStringView(&c, 1), os);
    *os << " (U+" << QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')).toStdString()
        << ')';
}

void PrintTo(const QByteArray& b, std::ostream* os)
{
    // UTF-8 as text; other bytes (a Shift-JIS file's, say) as escapes, so
    // that they show as what they are.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Assigning to a QString runs the decoding, so hasError() is meaningful only after this line.
    // Being stateless, the decoder also counts a sequence cut off at the end as an error.
    const QString text = utf8.decode(b);
    if (!utf8.hasError()) {
        printQuoted(text, os);
        return;
    }
    std::string out = "\"";
    static const char hex[] = "0123456789abcdef";
    for (char ch : b) {
        // A plain char may be signed, and a negative value would index outside hex; 0x8d gives 8
        // and d, printed \x8d.
        const auto u = static_cast<unsigned char>(ch);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += ch;
        } else if (u >= 0x20 && u < 0x7f) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        }
    }
    *os << out << '"';
}

void PrintTo(const QVariant& v, std::ostream* os)
{
    if (!v.isValid()) {
        *os << "QVariant()";
        return;
    }
    *os << "QVariant(" << v.metaType().name() << ", ";
    switch (v.typeId()) {
    case QMetaType::QString: PrintTo(v.toString(), os); break;
    case QMetaType::QByteArray: PrintTo(v.toByteArray(), os); break;
    case QMetaType::QStringList: printList(v.toStringList(), os); break;
    case QMetaType::QVariantList: printList(v.toList(), os); break;
    default:
        // Checked before the conversion, since a typed null could otherwise print like an ordinary
        // empty value.
        if (v.isNull())
            *os << "null";
        else if (v.canConvert<QString>())
            *os << v.toString().toUtf8().toStdString();
        else
            *os << "<not printable>";
    }
    *os << ')';
}
