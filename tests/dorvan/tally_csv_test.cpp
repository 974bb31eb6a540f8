// The list tally's CSV file, compared byte for byte, and the failures that
// leave no file.

#include "dorvan/DorvanFixture.h"
#include "dorvan/engine/TallyCsv.h"
#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qmv::dorvan::test {
namespace {

using shared::tally::TallyResult;
using vb::Currency;

class TallyCsvTest : public qmv::test::RootTest {
protected:
    CsvProject project{QStringLiteral("GENBA012.MDB"), QStringLiteral("北町"), QStringLiteral("丸山建設")};
    TallyResult r;

    void SetUp() override
    {
        DataRoot::makePath(QStringLiteral("\\QMV\\DATA\\"));
        r.Syu_SDMei[0] = QStringLiteral("SD295A");
        r.Syu_TeiHonsu[0][0] = 10;
        r.Syu_TeiJyuuryo[0][0] = Currency::fromVariant(QStringLiteral("12.5"));
        r.Syu_TeiHonsu[1][18] = 3;
        r.Syu_TeiJyuuryo[1][18] = Currency::fromVariant(QStringLiteral("12.4"));
        r.Syu_TeiJyuuryoKei[0] = Currency::fromLong(13);
        r.Syu_TeiJyuuryoKei[1] = Currency::fromLong(12);
        r.Syu_TeiJyuuryoSou = Currency::fromVariant(QStringLiteral("25.4"));
    }
    // The expected text: the fields of each line joined, CR LF after each.
    static QByteArray expected(const QStringList& lines)
    {
        QByteArray b;
        for (const QString& l : lines)
            b += vb::ToCp932(l) + "\r\n";
        return b;
    }
    static QString row(const QString& label, const QStringList& firstTwoSizes)
    {
        QStringList f{label};
        f << firstTwoSizes;
        while (f.size() < 25)
            f << QStringLiteral("0");
        return f.join(u',');
    }
    static QString totals(const QString& label, const QStringList& values)
    {
        QStringList f{label};
        for (int d = 0; d < 12; ++d)
            f << QString() << (d < values.size() ? values[d] : QStringLiteral("0"));
        return f.join(u',');
    }
    QString path() const { return DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\list.csv")); }
};

TEST_F(TallyCsvTest, ListLayoutByteForByte)
{
    QStringList head{QStringLiteral("\"工事No\",12,,\"工事名\",\"北町\",,,,\"取引先\",\"丸山建設\",,,\"総重量\",25"), QString()};
    QStringList sizes{QString()}, titles{QStringLiteral("\"m\"")};
    for (const char* s : {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"}) {
        sizes << QStringLiteral("\"%1\"").arg(QString::fromLatin1(s))
              << (QString::fromLatin1(s) == QLatin1String("D10") ? QStringLiteral("\"SD295A\"") : QStringLiteral("\"\""));
        titles << QStringLiteral("\"本数\"") << QStringLiteral("\"重量\"");
    }
    head << sizes.join(u',') << titles.join(u',');
    auto lengths = [&](bool thirteen) {
        QStringList out;
        for (int t = 0; t < (thirteen ? 19 : 18); ++t) {
            const int tenths = t < 18 ? 35 + 5 * t : 130;
            const QString label = QStringLiteral("\"%1.%2 m\"").arg(tenths / 10).arg(tenths % 10);
            // 12.5 kg is written 13, 12.4 kg 12.
            QStringList cells = t == 0 ? QStringList{QStringLiteral("10"), QStringLiteral("13")}
                                : t == 18 ? QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3"),
                                                        QStringLiteral("12")}
                                          : QStringList{};
            out << row(label, cells);
        }
        return out;
    };
    struct Case {
        bool thirteen;
        bool extras;
        std::optional<std::array<QString, 3>> memos;
    } cases[] = {
        {false, false, std::nullopt},
        {true, true, std::array<QString, 3>{QStringLiteral("一工区, \"東\""), QString(), QStringLiteral("三")}},
    };
    for (const Case& c : cases) {
        TallyResult x = r;
        QStringList want = head;
        want << lengths(c.thirteen);
        want << totals(QStringLiteral("\"重量\""), {QStringLiteral("13"), QStringLiteral("12")});
        if (c.extras) {
            x.Syu_Assetu[1] = 4;
            x.Syu_AssetuSou = 4;
            x.Syu_Setudan[11] = 2;
            x.Syu_SetudanSou = 2;
            want << totals(QStringLiteral("\"圧接\""), {QStringLiteral("0"), QStringLiteral("4")});
            QStringList cuts;
            for (int d = 0; d < 11; ++d)
                cuts << QStringLiteral("0");
            cuts << QStringLiteral("2");
            want << totals(QStringLiteral("\"切断\""), cuts);
        }
        if (c.memos)
            want << QString() << QStringLiteral("\"メモ1\",,\"一工区, \"\"東\"\"\"") << QStringLiteral("\"メモ2\",,\"\"")
                 << QStringLiteral("\"メモ3\",,\"三\"");
        const auto failed = writeCsvFile(path(), listTallyCsvLines(project, x, c.thirteen, c.memos));
        ASSERT_FALSE(failed) << failed->toStdString();
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), expected(want)) << c.thirteen;
    }
}

TEST_F(TallyCsvTest, RegisteredNamesLayout)
{
    shared::registered::RegisteredName a, b;
    a.name = QStringLiteral("柱");
    a.standardTotal = Currency::fromLong(120);
    a.fittedTotal = Currency::fromLong(118);
    b.number = 3;
    b.hasNumber = true;
    b.name = QStringLiteral("梁 \"大\"");
    b.standardTotal = Currency::fromLong(1234);
    b.fittedTotal = Currency::fromVariant(QStringLiteral("1200.5"));
    const QStringList want{QStringLiteral("\"No\",\"登録名\",\"定尺重量\",\"取付重量\""),
                           QStringLiteral("#NULL#,\"柱\",120,118"), QStringLiteral("3,\"梁 \"\"大\"\"\",1234,1200.5"),
                           QString(), QStringLiteral("\"メモ1\",,\"x\""), QStringLiteral("\"メモ2\",,\"\""),
                           QStringLiteral("\"メモ3\",,\"\"")};
    EXPECT_EQ(registeredNamesCsvLines({a, b}, std::array<QString, 3>{QStringLiteral("x"), QString(), QString()}), want);
    EXPECT_TRUE(registeredNamesCsvLines({}, std::nullopt).isEmpty());
}

TEST_F(TallyCsvTest, FailuresLeaveNoFile)
{
    // A text CP932 cannot hold is named; nothing is written.
    project.projectName = QStringLiteral("北町🏗");
    const auto bad = writeCsvFile(path(), listTallyCsvLines(project, r, false, std::nullopt));
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->contains(QStringLiteral("北町🏗")));
    EXPECT_FALSE(QFile::exists(path()));
    // A missing folder is named with the path.
    const QString missing = DataRoot::resolve(QStringLiteral("\\QMV\\NOWHERE\\list.csv"));
    const auto failed = writeCsvFile(missing, {QStringLiteral("\"a\"")});
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
} // namespace qmv::dorvan::test
