#include "shared/Formula.h"

#include "platform/core/MessageService.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

using qmv::shared::KeisanSikiM;
using qmv::shared::SikiMessage;

namespace {

struct Case {
    const char* formula;
    std::vector<std::pair<QString, double>> vars;
    int32_t diameter;
    const char* result;     // "" when the evaluation fails
    int16_t checkCode;
    const char* message;    // "" when none
    const char* title;
};

const char* kFinal = "最終計算式を確認してください";
const char* kTitle = "計算式エラー";
const char* kRoot = "ルート演算子#の右側は2でなけばなりません";
const char* kSinCos = "SinCos演算子?の右側は2でなけばなりません";
const char* kEval = "計算中にエラーが発生しました。";
const char* kTooLong = "入力されている数値の桁数が大きすぎます";
const char* kAssign1 = "計算式 1 を確認してください";
const char* kAssign1Title = "計算式1エラー";

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.formula; }

class FormulaCases : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaCases, EvaluatesLikeTheEntryForms)
{
    const Case& c = GetParam();
    QStringList names;
    std::vector<double> values;
    for (const auto& [n, v] : c.vars) {
        names << n;
        values.push_back(v);
    }
    KeisanSikiM ev;
    const auto r = ev.Keisan_Siki(QString::fromUtf8(c.formula), c.diameter, names, values);
    EXPECT_EQ(r.result, QString::fromUtf8(c.result));
    EXPECT_EQ(r.checkCode, c.checkCode);
    if (*c.message) {
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(r.messages[0].title, QString::fromUtf8(c.title));
    } else {
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.value(0).text.toStdString();
    }
}

const std::vector<std::pair<QString, double>> kAB = {{"a", 100}, {"b", 50}};

const std::vector<Case> kCases = {
        Case{"100+50-13", {}, 0, "137", 0, "", ""},
        Case{"1000+500-13", {}, 0, "1487", 0, "", ""},
        Case{"a+b", kAB, 0, "150", 0, "", ""},
        Case{" A + B ", kAB, 0, "150", 0, "", ""},
        Case{"2^3^2", {}, 0, "64", 0, "", ""},
        Case{"2+3^2", {}, 0, "11", 0, "", ""},
        Case{"(1+2)*3", {}, 0, "9", 0, "", ""},
        Case{"-a+b", {{"a", 5}, {"b", 3}}, 0, "-2", 0, "", ""},
        Case{"a*(b-c)", {{"a", 4}, {"b", 3}, {"c", -2}}, 0, "20", 0, "", ""},
        Case{"5/2", {}, 0, "3", 0, "", ""},
        Case{"-5/2", {}, 0, "-3", 0, "", ""},
        Case{"99/2", {}, 0, "50", 0, "", ""},
        Case{"a/0", {{"a", 7}}, 0, "7", 0, "", ""},
        Case{"k=a/0:k", {{"a", 7}}, 0, "", 2, kAssign1, kAssign1Title},
        Case{"7\\2", {}, 0, "3", 0, "", ""},
        Case{"7.9\\2", {}, 0, "3", 0, "", ""},
        Case{"7\\2.5", {}, 0, "3", 0, "", ""},
        Case{"-7\\2", {}, 0, "-3", 0, "", ""},
        Case{"(0-7.5)\\2", {}, 0, "-4", 0, "", ""},
        Case{"122|5", {}, 0, "120", 0, "", ""},
        Case{"123|5", {}, 0, "125", 0, "", ""},
        Case{"125|10", {}, 0, "130", 0, "", ""},
        Case{"16#2", {}, 0, "4", 0, "", ""},
        Case{"16#3", {}, 0, "", 3, kRoot, kTitle},
        Case{"16#", {}, 0, "", 3, kRoot, kTitle},
        Case{"16#25", {}, 0, "", 3, kRoot, kTitle},
        Case{"30?1", {}, 0, "0", 0, "", ""},
        Case{"100*(30?1)", {}, 0, "50", 0, "", ""},
        Case{"60?2", {}, 0, "1", 0, "", ""},
        Case{"30?3", {}, 0, "", 3, kSinCos, kTitle},
        Case{"", {}, 0, "", 3, kFinal, kTitle},
        Case{"k=a:", {{"a", 1}}, 0, "", 3, kFinal, kTitle},
        Case{"a+b=", kAB, 0, "", 3, kFinal, kTitle},
        Case{"a+b:", kAB, 0, "", 2, kAssign1, kAssign1Title},
        Case{"a=1:b=1:c=1:d=1:e=1:f=1:g=1:h=1:i=1:a", {}, 0, "", 1, "計算式1～8まで設定できます", kTitle},
        Case{"a＋b", kAB, 0, "", 1, "計算式に不正な文字が含まれます", kTitle},
        Case{"2a", kAB, 0, "", 3, kFinal, kTitle},
        Case{"ab", kAB, 0, "", 3, kFinal, kTitle},
        Case{"a2", kAB, 0, "", 3, kFinal, kTitle},
        Case{"a++b", kAB, 0, "", 3, kFinal, kTitle},
        Case{"(a+b", kAB, 0, "", 3, kFinal, kTitle},
        Case{"a(b)", kAB, 0, "", 3, kFinal, kTitle},
        Case{"12345678+1", {}, 0, "", 4, kTooLong, kTitle},
        Case{"1+12345678", {}, 0, "", 4, kTooLong, kTitle},
        Case{"1+12345678.5", {}, 0, "", 4, kTooLong, kTitle},
        Case{"1+9999999", {}, 0, "10000000", 0, "", ""},
        Case{"a+1", {{"a", 10000000}}, 0, "", 4, "入力されている a の数値の桁数が大きすぎます", kTitle},
        Case{"b+c", {{"a", 10000000}, {"b", 1}, {"c", 1}}, 0, "2", 0, "", ""},
        Case{"a+1", {{"a", -10000000}}, 0, "", 4, "入力されている a の数値の桁数が大きすぎます", kTitle},
        Case{"k=a+1:k", {{"a", 10000000}}, 0, "", 4, "入力されている a の数値の桁数が大きすぎます", kTitle},
        Case{"k=12345678:k", {}, 0, "", 4, kTooLong, kTitle},
        Case{"a*b", {{"a", 100000}, {"b", 100000}}, 0, "", 0, "結果数値の桁数が大きすぎます", kTitle},
        Case{"k=a+b:k*2", kAB, 0, "300", 0, "", ""},
        Case{"r=5:r", {}, 0, "", 2, kAssign1, kAssign1Title},
        Case{"z=5:z", {}, 0, "", 2, kAssign1, kAssign1Title},
        Case{"ka=5:ka", {}, 0, "", 2, kAssign1, kAssign1Title},
        Case{"a)+(b", kAB, 0, "", 0, kEval, kTitle},
        Case{"2^(a)", {{"a", 3}}, 0, "8", 0, "", ""},
        Case{"2*(a)", {{"a", 3}}, 0, "6", 0, "", ""},
        Case{"z*2", {}, 13, "26", 0, "", ""},
        Case{"r*100", {}, 0, "314", 0, "", ""},
        Case{"k=2/3:k*1000000*1000", {}, 0, "666666670", 0, "", ""},
        Case{"2/3*1000000*1000", {}, 0, "666666667", 0, "", ""},
        Case{"k=a:k+1", {{"a", -5}}, 0, "-4", 0, "", ""},
        Case{"k=a*2::m=k+1:m", {{"a", 4}}, 0, "9", 0, "", ""},
        Case{"(0-8)^0.5", {}, 0, "", 0, kEval, kTitle},
        Case{"7\\0", {}, 0, "", 0, kEval, kTitle},
        Case{"5|0", {}, 0, "", 0, kEval, kTitle},
        Case{"a+b", {{"A", 1}, {"b", 2}, {"a", 5}}, 0, "7", 0, "", ""},
        Case{"x+y", {{"", 1}, {"x", 2}}, 0, "2", 0, "", ""},
        Case{"a-b", {{"a", 0.1}, {"b", 0.3}}, 0, "0", 0, "", ""},
        // Equal precedence goes left to right, also for the root and SinCos
        // operators, which bind no more strongly than "*".
        Case{"10-4-3", {}, 0, "3", 0, "", ""},
        Case{"100/10/5", {}, 0, "2", 0, "", ""},
        Case{"7\\2*2", {}, 0, "6", 0, "", ""},
        Case{"2*16#2", {}, 0, "6", 0, "", ""},
        Case{"(0-16)#2", {}, 0, "4", 0, "", ""},
        // SinCos reduces modulo 180 with the sign of the angle.
        Case{"100*(210?1)", {}, 0, "50", 0, "", ""},
        Case{"100*(180?2)", {}, 0, "100", 0, "", ""},
        Case{"100*((0-30)?1)", {}, 0, "-50", 0, "", ""},
        // Rounding to a step goes towards zero below 0; a step that rounds to 0 fails.
        Case{"(0-122)|5", {}, 0, "-120", 0, "", ""},
        Case{"(0-123)|5", {}, 0, "-120", 0, "", ""},
        Case{"5|0.4", {}, 0, "", 0, kEval, kTitle},
        // Quotients of assignment formulas keep 8 decimals, halves to even.
        Case{"k=1/3:k*3000000*100", {}, 0, "99999999", 0, "", ""},
        Case{"1/3*3000000*100", {}, 0, "100000000", 0, "", ""},
        Case{"k=5/2000000/100:k*1000000*1000", {}, 0, "20", 0, "", ""},
        Case{"k=3/2000000/100:k*1000000*1000", {}, 0, "20", 0, "", ""},
        // ...however large the quotient: the difference of two quotients of
        // over a thousand million keeps its eight decimals.
        Case{"k=(a*1000/7-b*1000-285)*1000000:k", {{"a", 9999999}, {"b", 1428571}}, 0, "714286", 0, "", ""},
        // r and z cannot be bound by the caller.
        Case{"r*100", {{"r", 5}}, 0, "314", 0, "", ""},
        Case{"z*2", {{"z", 5}}, 13, "26", 0, "", ""},
        // Eight assignment formulas are allowed.
        Case{"a=1:b=1:c=1:d=1:e=1:f=1:g=1:h=1:a+h", {}, 0, "2", 0, "", ""},
        // The failing formula's number is in the message and the title.
        Case{"k=1:m=k/0:m", {}, 0, "", 2, "計算式 2 を確認してください", "計算式2エラー"},
        // Variables are checked in alphabetical order, not in formula order;
        // a value assigned by the list is checked like a bound one.
        Case{"b+a", {{"a", 10000000}, {"b", 10000000}}, 0, "", 4, "入力されている a の数値の桁数が大きすぎます", kTitle},
        Case{"k=a*2:k", {{"a", 6000000}}, 0, "", 4, "入力されている k の数値の桁数が大きすぎます", kTitle},
        // The operand checks come before the character check.
        Case{"16#3＋1", {}, 0, "", 3, kRoot, kTitle},
        // Numbers are read as the runtime reads them, brackets left out, an
        // exponent included: (1)e(8) is a number of ten million.
        Case{"(1)e(8)", {}, 0, "", 4, kTooLong, kTitle},
        Case{"(9)e(6)", {}, 0, "", 3, kFinal, kTitle},
        Case{"(1)e(400)", {}, 0, "", 1, "入力されている計算式が不正です", kTitle}};

// Named by the formula and, as a formula comes back with other figures, its
// row.
INSTANTIATE_TEST_SUITE_P(Table, FormulaCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return qmv::test::caseName({i.param.formula, "row" + std::to_string(i.index)});
                         });

// One evaluator for the whole table, twice over: lists seen before give the
// same answers and messages as new ones.
TEST(Formula, RepeatedListsGiveTheSameAnswers)
{
    KeisanSikiM ev;
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : kCases) {
            QStringList names;
            std::vector<double> values;
            for (const auto& [n, v] : c.vars) {
                names << n;
                values.push_back(v);
            }
            const auto r = ev.Keisan_Siki(QString::fromUtf8(c.formula), c.diameter, names, values);
            EXPECT_EQ(r.result, QString::fromUtf8(c.result)) << c.formula << " round " << round;
            EXPECT_EQ(r.checkCode, c.checkCode) << c.formula << " round " << round;
            EXPECT_EQ(r.messages.isEmpty(), *c.message == 0) << c.formula << " round " << round;
            if (!r.messages.isEmpty()) {
                EXPECT_EQ(r.messages[0].text, QString::fromUtf8(c.message)) << c.formula;
            }
        }
    }
}

// The value an assignment formula's quotient leaves in its variable: the
// exact quotient rounded to 8 decimals, halves to the even neighbour.
TEST(Formula, AssignedQuotientsKeepEightDecimals)
{
    struct Q {
        const char* formula;
        std::vector<double> ab;  // a, b
        double k;
    };
    const Q cases[] = {
        // Ten million and more: 15 digits would keep only 7 or fewer decimals.
        {"k=a*b/3:1", {3703703.5, 10}, 12345678.33333333},
        {"k=a*1000/7:1", {9999999}, 1428571285.71428571},
        {"k=a*a/7:1", {9999999}, 14285711428571.57142857},
        {"k=a/0.3:1", {9999999}, 33333330.0},
        {"k=2/3:1", {}, 0.66666667},
        {"k=(0-2)/3:1", {}, -0.66666667},
        {"k=a/b:1", {-2, 3}, -0.66666667},
        // Halves exact in binary and halves only exact in decimal alike go
        // to the even neighbour.
        {"k=1/512:1", {}, 0.00195312},
        {"k=3/512:1", {}, 0.00585938},
        {"k=-1/512:1", {}, -0.00195312},
        {"k=0.00000001/2:1", {}, 0.0},
        {"k=0.00000003/2:1", {}, 0.00000002},
        {"k=a/100:1", {0.0000025}, 0.00000002},
        {"k=a/100:1", {0.0000035}, 0.00000004},
        {"k=a/b:1", {0.1, 4000000}, 0.00000002},
        // Below half of the last place: 0.
        {"k=1/9999999/9999999:1", {}, 0.0},
        {"k=a/b:1", {0.0000001, 9999999}, 0.0},
    };
    KeisanSikiM ev;
    for (const Q& c : cases) {
        const auto r = ev.Keisan_Siki(QString::fromLatin1(c.formula), 0, {"a", "b"}, c.ab);
        EXPECT_EQ(r.result, "1") << c.formula;
        EXPECT_EQ(ev.variable('k'), c.k) << c.formula;
    }
}

TEST(Formula, PostfixWalkCountsDigitsPerOperand)
{
    // Decimal points count as digits of their operand.
    KeisanSikiM ev;
    EXPECT_EQ(ev.Keisan_Siki("12.5*2+.5", 0, {}, {}).result, "26");
    EXPECT_EQ(ev.Keisan_Siki("a*b", 0, {"a", "b"}, {1.25, 4}).result, "5");
}

TEST(Formula, CheckUsesTheValuesOfTheLatestEvaluation)
{
    KeisanSikiM ev;
    ASSERT_EQ(ev.Keisan_Siki("a", 0, {"a"}, {10000000}).checkCode, 4);
    // The table still holds a = 10,000,000, so a check on its own refuses a.
    const auto c = ev.Check_Siki("a+1");
    EXPECT_EQ(c.code, 4);
    EXPECT_EQ(ev.Keisan_Siki("a+1", 0, {"a"}, {1}).result, "2");
    EXPECT_EQ(ev.Check_Siki("a+1").code, 0);
}

TEST(Formula, SubSikiKeepsTheAssignmentsOfTheLatestList)
{
    KeisanSikiM ev;
    const auto r = ev.Keisan_Siki("K = A + B : k*2", 0, {"a", "b"}, {100, 50});
    EXPECT_EQ(r.result, "300");
    EXPECT_EQ(r.subSiki[1], "k=a+b");
    EXPECT_EQ(ev.SubSiki(1), "k=a+b");
    EXPECT_EQ(ev.SubSiki(2), "");
    EXPECT_EQ(ev.variable('k'), 150);
    // A failing later formula leaves the earlier assignment in place.
    ev.Keisan_Siki("k=a+1:m=k/0:m", 0, {"a"}, {1});
    EXPECT_EQ(ev.variable('k'), 2);
    EXPECT_EQ(ev.SubSiki(2), "m=k/0");
}

TEST(Formula, GetLastSikiTakesTheTextAfterTheLastColon)
{
    EXPECT_EQ(KeisanSikiM::Get_LastSiki("  k=a+b:k*2 "), "k*2");
    EXPECT_EQ(KeisanSikiM::Get_LastSiki(" a+b "), "a+b");
    EXPECT_EQ(KeisanSikiM::Get_LastSiki("k=a:"), "");
}

TEST(Formula, ShownMessagesUseTheCriticalIcon)
{
    qmv::ScriptedMessages msgs;
    msgs.answer(qmv::Mb::OK, QString::fromUtf8(kFinal));
    KeisanSikiM ev;
    EXPECT_EQ(qmv::shared::Keisan_Siki(ev, "a+b=", 0, {}, {}), "");
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown()[0].title, QString::fromUtf8(kTitle));
    EXPECT_EQ(msgs.shown()[0].style, qmv::Mb::Critical);
    EXPECT_EQ(qmv::shared::Check_Siki(ev, "a+1"), 0);
    EXPECT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST(Formula, TrailingOperatorPassesTheChecksAndFailsInTheEvaluation)
{
    KeisanSikiM ev;
    const auto r = ev.Keisan_Siki("a+", 0, {"a"}, {1});
    EXPECT_EQ(r.checkCode, 0);
    EXPECT_EQ(r.result, "");
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0].text, QString::fromUtf8(kEval));
}

TEST(Formula, LongFormulaBeyondTheWorkingAreasFails)
{
    QString f = "1";
    for (int i = 0; i < 300; ++i)
        f += "+1";
    KeisanSikiM ev;
    const auto r = ev.Keisan_Siki(f, 0, {}, {});
    EXPECT_EQ(r.result, "");
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0].text, QString::fromUtf8(kEval));
    QString g = "1";
    for (int i = 0; i < 200; ++i)
        g += "+1";
    EXPECT_EQ(ev.Keisan_Siki(g, 0, {}, {}).result, "201");
}

} // namespace
