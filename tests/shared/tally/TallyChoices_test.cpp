#include "shared/tally/TallyChoices.h"

#include <gtest/gtest.h>

using namespace qmv::shared::tally;

namespace {

TEST(TallyChoices, LabelsOfTheSteelAndProcessingClasses)
{
    const struct {
        int sel;
        bool afterMaterial;
        const char* text;
    } steel[] = {
        {1, false, "異形のみ"},          {4, false, "高強度のみ"},        {4, true, "高強度"},
        {7, false, "異形･ネジ･高強度"},  {7, true, "異形･高強度･ネジ"},  {8, false, "スリットのみ"},
        {13, false, "異形･高強度･スリット"}, {15, false, "異形･ネジ･高強度･スリット"},
    };
    for (const auto& c : steel)
        EXPECT_EQ(steelClassLabel(c.sel, c.afterMaterial), QString::fromUtf8(c.text)) << c.sel;
    EXPECT_FALSE(steelClassLabel(0).has_value());
    EXPECT_FALSE(steelClassLabel(16).has_value());

    const struct {
        int sel;
        const char* text;
    } material[] = {{1, "生"}, {3, "生･生加"}, {6, "生加･切"}, {12, "切･切加"}, {14, "生加･切･切加"}, {15, "すべて"}};
    for (const auto& c : material)
        EXPECT_EQ(materialClassLabel(c.sel), QString::fromUtf8(c.text)) << c.sel;
    EXPECT_FALSE(materialClassLabel(0).has_value());

    EXPECT_EQ(Cut_SlitMei(QStringLiteral("異形･ネジ･高強度･スリット")), QStringLiteral("異形･ネジ･高強度"));
    EXPECT_EQ(Cut_SlitMei(QStringLiteral("スリットのみ")), QString());
    EXPECT_EQ(Cut_SlitMei(QStringLiteral("異形・スリット")), QStringLiteral("異形"));
}

struct ChoiceState {
    int16_t zaishitu = 15, prev = 15, zairyou = 15, type = 2, urubon = 1;
    int32_t tei = 0, hoop = 0, mode = -1;
    bool teiUmu = true, hoopUmu = true;
    TallyChoices choices()
    {
        return {&zaishitu, &prev, &zairyou, &type, &urubon, &tei, &hoop, &teiUmu, &hoopUmu, &mode};
    }
};

TEST(TallyChoices, OnlyOptionsTheNewSteelClassCannotOfferGoBack)
{
    const struct {
        int16_t sel;
        int32_t teiAfter, hoopAfter;
    } cases[] = {
        {4, 0, 2},  {12, 0, 2}, {8, 0, 0},  {2, 2, 0}, {10, 2, 0}, {1, 2, 2}, {15, 2, 2},
    };
    for (const auto& c : cases) {
        ChoiceState s;
        s.zaishitu = c.sel;
        s.tei = 2;
        s.hoop = 2;
        resetOnlyOptions(s.choices());
        EXPECT_EQ(s.tei, c.teiAfter) << c.sel;
        EXPECT_EQ(s.hoop, c.hoopAfter) << c.sel;
    }
    // 含まず stays whatever the class.
    ChoiceState s;
    s.zaishitu = 4;
    s.tei = 1;
    resetOnlyOptions(s.choices());
    EXPECT_EQ(s.tei, 1);
}

TEST(TallyChoices, WhichInclusionOptionsShow)
{
    const struct {
        int16_t sel;
        int32_t mode;
        bool urubonView, kasan, teiUmu, hoopUmu;
        OptionVisibility shown;
    } cases[] = {
        {15, -1, false, false, true, true, {true, true, true, true}},
        {15, -1, false, false, false, true, {false, false, true, true}},
        {15, -1, true, false, true, true, {false, false, true, true}},     // anchor plates not in the ウルボン view
        {15, -1, false, true, true, true, {true, false, true, false}},     // after 集計加算: labels only
        {2, -1, false, true, true, true, {false, false, false, false}},    // threaded bars: label goes with the button
        {4, -1, false, false, true, true, {false, false, true, true}},
        {8, -1, false, false, true, true, {false, false, false, false}},
        {15, 1, false, false, true, true, {false, false, false, false}},
        {15, 4, false, false, true, true, {false, false, false, false}},
        {0, -1, false, false, true, true, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        ChoiceState s;
        s.zaishitu = c.sel;
        s.mode = c.mode;
        s.teiUmu = c.teiUmu;
        s.hoopUmu = c.hoopUmu;
        const OptionVisibility v = optionVisibility(s.choices(), c.urubonView, c.kasan);
        EXPECT_EQ(v.teiLabel, c.shown.teiLabel) << c.sel << " " << c.mode;
        EXPECT_EQ(v.teiButton, c.shown.teiButton) << c.sel << " " << c.mode;
        EXPECT_EQ(v.hoopLabels, c.shown.hoopLabels) << c.sel << " " << c.mode;
        EXPECT_EQ(v.hoopButton, c.shown.hoopButton) << c.sel << " " << c.mode;
    }
}

TEST(TallyChoices, WeldTypeAndTheCumulativeOffer)
{
    EXPECT_EQ(weldTypeFor(3), 0);
    EXPECT_EQ(weldTypeFor(4), 1);
    EXPECT_EQ(weldTypeFor(12), 2);
    EXPECT_FALSE(weldTypeFor(0).has_value());

    ChoiceState s;
    EXPECT_TRUE(cumulativeOffered(s.choices()));
    s.zairyou = 0;   // a dialog closed without a choice tallies like 15
    EXPECT_TRUE(cumulativeOffered(s.choices()));
    s.hoop = 1;
    EXPECT_FALSE(cumulativeOffered(s.choices()));
    s.hoop = 0;
    s.zaishitu = 7;
    EXPECT_FALSE(cumulativeOffered(s.choices()));
    EXPECT_EQ(nextOption(2), 0);
    EXPECT_EQ(optionCaption(1), QStringLiteral("含まず"));
}

} // namespace

namespace {

TEST(TallyChoices, ShapeRangeRulesApplyInTurn)
{
    const struct {
        const char *start, *end;
        const char *startAfter, *endAfter;
        int messages;
        bool focusEnd;
    } cases[] = {
        {"1", "177", "1", "177", 0, false},
        {"0", "200", "1", "177", 2, true},     // start to the minimum, then the end to the maximum
        {"0", "100", "1", "100", 1, false},
        {"2", "3", "5", "177", 2, true},       // minimum 5: the corrected start is above the end
        {"50", "40", "50", "177", 1, true},
        {"87", "", "87", "87", 0, false},      // an empty end takes the start
        {"300", "", "300", "300", 0, false},
    };
    for (const auto& c : cases) {
        const int min = QString::fromLatin1(c.start) == QLatin1String("2") ? 5 : 1;
        const ShapeRangeCheck r = checkShapeRange(QString::fromLatin1(c.start), QString::fromLatin1(c.end), min, 177);
        EXPECT_EQ(r.start, QString::fromLatin1(c.startAfter)) << c.start << "-" << c.end;
        EXPECT_EQ(r.end, QString::fromLatin1(c.endAfter)) << c.start << "-" << c.end;
        EXPECT_EQ(r.messages.size(), c.messages) << c.start << "-" << c.end;
        EXPECT_EQ(r.focusEnd, c.focusEnd) << c.start << "-" << c.end;
        EXPECT_LE(r.range().first, r.range().second) << "a reversed pair reached the tally: " << c.start << "-" << c.end;
    }
    EXPECT_EQ(checkShapeRange(QStringLiteral("0"), QStringLiteral("200"), 1, 177).messages,
              QStringList({QStringLiteral("形状Noの最小値より小さい値は、入力できません"),
                           QStringLiteral("形状Noの最大値より大きい値は、入力できません")}));
}

} // namespace
