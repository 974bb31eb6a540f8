#include "dorvan/engine/TallyCsv.h"

#include "platform/core/Vb.h"
#include "shared/tally/TallyResult.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <functional>

namespace qmv::dorvan {

using shared::tally::TallyResult;
using vb::Currency;

namespace {

const char* const kSizes[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"};

QString number(int64_t v)
{
    return QString::number(v);
}

QString wholeKg(Currency v)
{
    return number(shared::tally::wholeKg(v).raw() / Currency::Scale);
}

// Currency as plain decimals, as many as needed (at most four).
QString amount(Currency v)
{
    if (v.raw() % Currency::Scale == 0)
        return number(v.raw() / Currency::Scale);
    QString t = QString::number(v.toDouble(), 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

// The figure line of a total row: the label, then for each size an empty
// field and the value.
QString totalLine(const QString& label, const std::function<QString(int)>& value)
{
    QStringList f{csvText(label)};
    for (int d = 0; d < 12; ++d)
        f << QString() << value(d);
    return f.join(u',');
}

void appendMemos(QStringList& lines, const std::optional<std::array<QString, 3>>& memos);

} // namespace

QString csvText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QStringList listTallyCsvLines(const CsvProject& project, const TallyResult& r, bool teijyaku13,
                              const std::optional<std::array<QString, 3>>& memos)
{
    QStringList lines;
    const int projectNo = project.sentakuDbMei.mid(5, 3).toInt();
    lines << QStringList{csvText(QStringLiteral("工事No")), number(projectNo), QString(), csvText(QStringLiteral("工事名")),
                         csvText(project.projectName), QString(), QString(), QString(), csvText(QStringLiteral("取引先")),
                         csvText(project.customer), QString(), QString(), csvText(QStringLiteral("総重量")),
                         wholeKg(r.Syu_TeiJyuuryoSou)}
                 .join(u',');
    lines << QString();
    QStringList sizes{QString()}, titles{csvText(QStringLiteral("m"))};
    for (int d = 0; d < 12; ++d) {
        sizes << csvText(QString::fromLatin1(kSizes[d])) << csvText(r.Syu_SDMei[size_t(d)]);
        titles << csvText(QStringLiteral("本数")) << csvText(QStringLiteral("重量"));
    }
    lines << sizes.join(u',') << titles.join(u',');
    const int lengths = teijyaku13 ? 19 : 18;
    for (int t = 0; t < lengths; ++t) {
        const int tenths = t < 18 ? 35 + 5 * t : 130;
        QStringList f{csvText(QStringLiteral("%1.%2 m").arg(tenths / 10).arg(tenths % 10))};
        for (int d = 0; d < 12; ++d)
            f << number(r.Syu_TeiHonsu[size_t(d)][size_t(t)]) << wholeKg(r.Syu_TeiJyuuryo[size_t(d)][size_t(t)]);
        lines << f.join(u',');
    }
    lines << totalLine(QStringLiteral("重量"), [&r](int d) { return amount(r.Syu_TeiJyuuryoKei[size_t(d)]); });
    const struct {
        int64_t total;
        const char* label;
        std::function<int64_t(size_t)> value;
    } extras[] = {{r.Syu_AssetuSou, "圧接", [&r](size_t d) { return r.Syu_Assetu[d]; }},
                  {r.Syu_NejisuSou, "ｶﾌﾟﾗ", [&r](size_t d) { return r.Syu_Nejisu[d]; }},
                  {r.Syu_TeityakubanSou, "ＤＢ", [&r](size_t d) { return r.Syu_Teityakuban[d]; }},
                  {r.Syu_SetudanSou, "切断", [&r](size_t d) { return r.Syu_Setudan[d]; }}};
    for (const auto& e : extras)
        if (e.total > 0)
            lines << totalLine(QString::fromUtf8(e.label), [&e](int d) { return number(e.value(size_t(d))); });
    appendMemos(lines, memos);
    return lines;
}

QStringList registeredNamesCsvLines(const std::vector<shared::registered::RegisteredName>& names,
                                    const std::optional<std::array<QString, 3>>& memos)
{
    if (names.empty())
        return {};
    QStringList lines{QStringList{csvText(QStringLiteral("No")), csvText(QStringLiteral("登録名")),
                                  csvText(QStringLiteral("定尺重量")), csvText(QStringLiteral("取付重量"))}
                          .join(u',')};
    for (const auto& n : names)
        lines << QStringList{n.hasNumber ? number(n.number) : QStringLiteral("#NULL#"), csvText(n.name),
                             amount(n.standardTotal), amount(n.fittedTotal)}
                     .join(u',');
    appendMemos(lines, memos);
    return lines;
}

namespace {

// A blank line and the three memo lines, when the memo box is ticked.
void appendMemos(QStringList& lines, const std::optional<std::array<QString, 3>>& memos)
{
    if (!memos)
        return;
    lines << QString();
    for (int i = 0; i < 3; ++i)
        lines << QStringList{csvText(QStringLiteral("メモ%1").arg(i + 1)), QString(), csvText((*memos)[size_t(i)])}
                     .join(u',');
}

} // namespace

std::optional<QString> writeCsvFile(const QString& nativePath, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        const QByteArray encoded = vb::ToCp932(line);
        if (vb::FromCp932(encoded) != line) {
            // Name the text that holds the character, not the whole line.
            static const QRegularExpression field(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
            QString bad = line;
            for (auto it = field.globalMatch(line); it.hasNext();) {
                const QString t = it.next().captured(1);
                if (vb::FromCp932(vb::ToCp932(t)) != t) {
                    bad = t;
                    break;
                }
            }
            return QStringLiteral("CSVファイルに書けない文字があります：") + bad;
        }
        bytes += encoded;
        bytes += "\r\n";
    }
    QSaveFile out(nativePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QStringLiteral("CSVファイルを書き込めませんでした：") + nativePath;
    return std::nullopt;
}

} // namespace qmv::dorvan
