// A failed assertion on a Qt string, byte array, variant or list of them
// names the values as text.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace {

// EXPECT_NONFATAL_FAILURE passes only when the inner statement raises exactly one non-fatal
// failure whose message contains the given text, so the two values compared must stay unequal.
TEST(QtPrintersTest, AFailedComparisonOfStringsShowsBothAsText)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("北棟"), QStringLiteral("南棟")), "\"南棟\"");
    // The parentheses of QStringList(...) keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList({QStringLiteral("FG1"), QStringLiteral("柱")}), QStringList()),
                            "{ \"FG1\", \"柱\" }");
    // The type name comes from the printed value: the expression itself reads QVariant(13),
    // without int.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QVariant(QStringLiteral("D13")), QVariant(13)), "QVariant(int, 13)");
}

// The rows keep apart values that are easily confused: a null string prints as QString() but an
// empty one as a pair of quotes. Bytes 96 6B 93 8F 3B are not valid UTF-8, since 96 cannot start a
// character, so 96, 93 and 8F print as hex while 6B and 3B stay k and ;.
TEST(QtPrintersTest, EachKindPrintsAsText)
{
    const struct {
        const char* what;
        // Owns its text, because PrintToString returns a temporary that a pointer would outlive.
        std::string printed;
        const char* expected;
    } cases[] = {
        {"string", testing::PrintToString(QStringLiteral("入力エラー")), "\"入力エラー\""},
        {"empty string", testing::PrintToString(QString(QLatin1String(""))), "\"\""},
        {"null string", testing::PrintToString(QString()), "QString()"},
        {"quotes, line feeds and tabs", testing::PrintToString(QStringLiteral("a\"b\\\nc\td\x01")),
         "\"a\\\"b\\\\\\nc\\td\\x01\""},
        {"a character", testing::PrintToString(QChar(0x67f1)), "\"柱\" (U+67F1)"},
        {"UTF-8 bytes", testing::PrintToString(QByteArray("GENBA001.MDB 北")), "\"GENBA001.MDB 北\""},
        {"other bytes", testing::PrintToString(QByteArray("\x96\x6b\x93\x8f;", 5)), "\"\\x96k\\x93\\x8f;\""},
        {"a string list", testing::PrintToString(QStringList{QStringLiteral("1"), QStringLiteral("二")}),
         "{ \"1\", \"二\" }"},
        {"a byte array list", testing::PrintToString(QList<QByteArray>{"x", "y"}), "{ \"x\", \"y\" }"},
        {"a string variant", testing::PrintToString(QVariant(QStringLiteral("柱"))), "QVariant(QString, \"柱\")"},
        {"a number variant", testing::PrintToString(QVariant(4107)), "QVariant(int, 4107)"},
        {"a null variant", testing::PrintToString(QVariant(QMetaType::fromType<int>())), "QVariant(int, null)"},
        {"no variant", testing::PrintToString(QVariant()), "QVariant()"},
        {"a variant list", testing::PrintToString(QVariantList{1, QStringLiteral("a")}),
         "{ QVariant(int, 1), QVariant(QString, \"a\") }"},
        {"a list inside a variant", testing::PrintToString(QVariant(QStringList{QStringLiteral("a")})),
         "QVariant(QStringList, { \"a\" })"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.what;
}

} // namespace
