#include "support/PrintAsserts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qmv::test {

namespace {

bool near(double a, double b)
{
    return qAbs(a - b) < 0.01;
}

QString describe(const PrintOp& op)
{
    return QStringLiteral("\"%1\" at (%2, %3) %4 %5pt%6")
        .arg(op.text)
        .arg(op.x1)
        .arg(op.y1)
        .arg(op.font.name)
        .arg(op.font.size)
        .arg(op.font.bold ? QStringLiteral(" bold") : QString());
}

} // namespace

::testing::AssertionResult hasTextAt(const RecordingBackend& rec, int page, const ExpectedText& want)
{
    QStringList there;
    QStringList sameText;
    for (const PrintOp& op : rec.onPage(page)) {
        if (op.kind != PrintOp::Text)
            continue;
        const bool place = near(op.x1, want.x) && near(op.y1, want.y);
        if (place && op.text == want.text && op.font.name == want.font && op.font.size == want.size
            && op.font.bold == want.bold)
            return ::testing::AssertionSuccess();
        if (place)
            there << describe(op);
        else if (op.text == want.text)
            sameText << describe(op);
    }
    auto failure = ::testing::AssertionFailure();
    failure << "page " << page << ": no \"" << want.text.toStdString() << "\" at (" << want.x << ", " << want.y
            << ") in " << want.font.toStdString() << " " << want.size << "pt" << (want.bold ? " bold" : "");
    if (!there.isEmpty())
        failure << "; there: " << there.join(QStringLiteral(", ")).toStdString();
    if (!sameText.isEmpty())
        failure << "; the text stands at: " << sameText.join(QStringLiteral(", ")).toStdString();
    return failure;
}

QString textAt(const RecordingBackend& rec, int page, double x, double y)
{
    QString t;
    for (const PrintOp& op : rec.onPage(page))
        if (op.kind == PrintOp::Text && near(op.x1, x) && near(op.y1, y))
            t += op.text;
    return t;
}

QString pdfText(const QString& file, const QStringList& options)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty() || file.isEmpty())
        return {};
    QProcess proc;
    proc.start(tool, options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0)
        return {};
    return QString::fromUtf8(proc.readAllStandardOutput());
}

QString packedText(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c == QChar(0x301C) ? QChar(0xFF5E) : c;
    return out;
}

int pdfPages(const QString& text)
{
    return static_cast<int>(text.count(QChar('\f')));
}

QList<PdfPage> pdfLayout(const QString& file)
{
    const QString xml = pdfText(file, {QStringLiteral("-bbox")});
    static const QRegularExpression item(
        QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)">|)re"
                       R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QList<PdfPage> pages;
    for (auto it = item.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            pages.append(PdfPage{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        pages.last().words.append(PdfWord{text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}

} // namespace qmv::test
