// The floor tally screen KAIJS driven by its controls and keys.

#include "ZoririTestSupport.h"

#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "zoriri/forms/KAIJS.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {
namespace {

using shared::tally::FloorTally;

const QString kForm = QStringLiteral("KAIJS");

class FloorTallyScreen : public ZoririTest {
protected:
    RecordingBackend rec;
    bool failPrinter = false;

    void SetUp() override
    {
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        start();
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200")},
                                       QStringLiteral("Canon LBP"));
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        Printers::setBackendFactory([this](const QString&) -> std::unique_ptr<PrintBackend> {
            if (failPrinter)
                throw PrintError("printer fault");
            return std::make_unique<Forwarder>(rec);
        });
    }
    void TearDown() override { Printers::resetForTests(); }

    // Hands everything on to the recording the test keeps.
    struct Forwarder : PrintBackend {
        explicit Forwarder(RecordingBackend& r) : rec(r) {}
        RecordingBackend& rec;
        double pageWidth() const override { return rec.pageWidth(); }
        double pageHeight() const override { return rec.pageHeight(); }
        double textWidth(const FontState& f, const QString& t) const override { return rec.textWidth(f, t); }
        double lineHeight(const FontState& f) const override { return rec.lineHeight(f); }
        void configure(int pa, int o, double w, double h) override { rec.configure(pa, o, w, h); }
        void begin(int pa, int o, double w, double h) override { rec.begin(pa, o, w, h); }
        void draw(const PrintOp& op) override { rec.draw(op); }
        void picture(const QImage& i, double x, double y, double w, double h) override { rec.picture(i, x, y, w, h); }
        void newPage() override { rec.newPage(); }
        void endDoc() override { rec.endDoc(); }
        void killDoc() override { rec.killDoc(); }
    };

    Database& genba() { return *app.session.dbGenba; }
    // A D10 3.5 m row of `bars` standard bars on a floor and member.
    void row(int n, int floor, int member = 1, int bars = 1, QVariant steel = QVariant(), int futosa = 10)
    {
        genba().exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, "
                                    "ヶ所, 部位, 階, 形状No, 伸本定, 予備2) VALUES (?, 1, ?, ?, 3.5, ?, 3500, ?, ?, 1, ?, "
                                    "?, 1, 1, ?)"),
                     {n, n, futosa, bars, bars, bars, member, floor, steel});
    }
    KAIJS* form() const { return static_cast<KAIJS*>(nav.form(kForm)); }
    void open()
    {
        nav.hide(current());
        nav.show(kForm);
    }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    DataGrid* grid() const { return form()->control<DataGrid>(QStringLiteral("dbgKai")); }
    QString focused() const { return form()->focusedName(); }
    // Types the range and runs it with F1.
    void tally(const QString& start, const QString& end)
    {
        box("txtStartKai")->setText(start);
        box("txtEndKai")->setText(end);
        key(VbKey::F1);
    }
    QString gridLabels() const
    {
        QStringList out;
        for (int r = 0; r < form()->gridRows(); ++r)
            out << form()->cell(r, 0).toString();
        return out.join(QLatin1Char(','));
    }
    QVariant classOf(int n)
    {
        return genba().scalar(QStringLiteral("SELECT 予備3 FROM 加工テーブル WHERE 行No = ?"), {n});
    }
};

TEST_F(FloorTallyScreen, LoadHintsAndTheRegisteredFloors)
{
    const struct {
        std::vector<int> floors;
        const char* hint;
        const char* first;
        const char* last;
    } cases[] = {
        {{1, 5, 10, 76}, "データは1階～10階まで登録されています。", "1", "10"},
        {{76, 77, 78}, "データは R階 ﾍﾟﾝﾄﾊｳｽ 階なし のみです。", "76", "78"},
        {{75, 76}, "データは75階～75階まで登録されています。", "75", "75"},
    };
    for (const auto& c : cases) {
        genba().exec(QStringLiteral("DELETE FROM 加工テーブル"));
        int n = 0;
        for (int f : c.floors)
            row(++n, f);
        open();
        ASSERT_EQ(current(), kForm);
        EXPECT_EQ(text(kForm, QStringLiteral("lblHanni")), QString::fromUtf8(c.hint));
        EXPECT_EQ(text(kForm, QStringLiteral("lblKojNo")), QStringLiteral("1"));
        EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("【＊＊階～＊＊階】"));
        EXPECT_FALSE(enabled(kForm, QStringLiteral("cmdMeisaiSakusei")));
        EXPECT_FALSE(visible(kForm, QStringLiteral("ZairyouR")));
        EXPECT_FALSE(visible(kForm, QStringLiteral("SSPanel3")));
        click(kForm, QStringLiteral("ALLKAIB"));
        EXPECT_EQ(box("txtStartKai")->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(box("txtEndKai")->text(), QString::fromUtf8(c.last));
        escape();
        EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    }
}

TEST_F(FloorTallyScreen, NothingToTallyReturnsToTheMenu)
{
    for (const bool withRow : {false, true}) {
        genba().exec(QStringLiteral("DELETE FROM 加工テーブル"));
        if (withRow)
            row(1, 90);   // no floor within -5 to 78
        msgs.answer(Mb::OK, KAIJS::noDataMessage());
        open();
        EXPECT_EQ(current(), QStringLiteral("JSMENU"));
        EXPECT_FALSE(nav.isLoaded(kForm));
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(FloorTallyScreen, EnterChecksOfTheFloorBoxes)
{
    row(1, 1);
    row(2, 5);
    open();
    box("txtStartKai")->setFocus();
    key(VbKey::Return);   // empty
    EXPECT_EQ(msgs.beeps(), 1);
    EXPECT_EQ(focused(), QStringLiteral("txtStartKai"));
    box("txtStartKai")->setText(QStringLiteral("2"));
    key(VbKey::Return);
    EXPECT_EQ(focused(), QStringLiteral("txtEndKai"));
    box("txtEndKai")->setText(QStringLiteral("6"));   // above the highest floor
    key(VbKey::Return);
    EXPECT_EQ(msgs.beeps(), 2);
    EXPECT_EQ(box("txtEndKai")->selectedText(), QStringLiteral("6"));
    box("txtEndKai")->setText(QStringLiteral("1"));   // below the start
    key(VbKey::Return);
    EXPECT_EQ(msgs.beeps(), 3);
    key(VbKey::Up);
    EXPECT_EQ(focused(), QStringLiteral("txtStartKai"));
    box("txtStartKai")->setText(QStringLiteral("80"));
    key(VbKey::Return);
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("80"));
    EXPECT_EQ(focused(), QStringLiteral("cmdKaiJS"));
    EXPECT_TRUE(msgs.shown().size() == 3);
}

TEST_F(FloorTallyScreen, ARefusedRangeRunsNothingAndWritesNothing)
{
    row(1, 1);
    row(2, 3);
    open();
    const struct {
        const char* start;
        const char* end;
        const char* refused;
    } cases[] = {{"", "3", "txtStartKai"}, {"-6", "3", "txtStartKai"}, {"79", "79", "txtStartKai"},
                 {"1", "", "txtEndKai"},   {"3", "1", "txtEndKai"},   {"1", "abc", "txtEndKai"}};
    int beeps = 0;
    for (const auto& c : cases) {
        tally(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        EXPECT_EQ(msgs.beeps(), ++beeps) << c.start << "～" << c.end;
        EXPECT_EQ(focused(), QString::fromUtf8(c.refused));
        EXPECT_EQ(form()->tally(), nullptr);
        EXPECT_TRUE(classOf(1).isNull());   // not classified
    }
    EXPECT_TRUE(visible(kForm, QStringLiteral("pnlInputKai")));
}

TEST_F(FloorTallyScreen, ASpecialFloorAloneIsTheOneFloorTallied)
{
    row(1, 1);
    row(2, 77, 1, 4);
    open();
    tally(QStringLiteral("77"), QStringLiteral("3"));
    ASSERT_NE(form()->tally(), nullptr);
    EXPECT_EQ(box("txtEndKai")->text(), QStringLiteral("77"));
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("【77階～77階】"));
    EXPECT_EQ(gridLabels(), QStringLiteral("Ｐ  階,合計"));
    EXPECT_EQ(form()->cell(0, 1).toLongLong(), 8);   // 4 × 1.96
    EXPECT_EQ(form()->cell(1, 12).toLongLong(), 8);
    EXPECT_EQ(classOf(1).toInt(), 1);   // the whole list was classified
    EXPECT_TRUE(msgs.shown().isEmpty());   // no inclusion question
}

TEST_F(FloorTallyScreen, InclusionQuestionsAndTheRangeLabel)
{
    row(1, -1);
    row(2, 2);
    row(3, 76);
    row(4, 78);
    open();
    msgs.answer(Mb::Yes, QStringLiteral("Ｒ階を含めますか？")).answer(Mb::Yes, QStringLiteral("階なしを含めますか？"));
    tally(QStringLiteral("-1"), QStringLiteral("2"));
    ASSERT_EQ(msgs.shown().size(), 2);
    for (const auto& m : msgs.shown()) {
        EXPECT_EQ(m.title, QStringLiteral("階集計"));
        EXPECT_EQ(m.style, Mb::YesNo + Mb::Question);
    }
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("Ｒ階、階なしを含む。"));
    EXPECT_EQ(gridLabels(), QStringLiteral("基礎階,-1F,1F,2F,Ｒ  階,階なし,合計"));
    EXPECT_FALSE(visible(kForm, QStringLiteral("pnlInputKai")));
    for (const char* b : {"cmdMeisaiSakusei", "cmdKaiHenkou", "cmdJShuusei"})
        EXPECT_TRUE(enabled(kForm, QString::fromLatin1(b))) << b;
    EXPECT_TRUE(visible(kForm, QStringLiteral("ZaishituR")));
    EXPECT_EQ(form()->cell(6, 12).toLongLong(), 8);   // four rows of 1.96 kg, 2 kg each

    msgs.clear();
    msgs.answer(Mb::No).answer(Mb::No);
    key(VbKey::F3);   // 階変更
    EXPECT_TRUE(visible(kForm, QStringLiteral("pnlInputKai")));
    EXPECT_FALSE(form()->cell(1, 1).isValid());
    EXPECT_EQ(form()->cell(1, 0).toString(), QStringLiteral("-1F"));
    EXPECT_EQ(box("txtStartKai")->text(), QStringLiteral("-1"));
    key(VbKey::F1);
    EXPECT_EQ(text(kForm, QStringLiteral("lblKai")), QStringLiteral("【-1階～2階】"));
}

TEST_F(FloorTallyScreen, FilterButtonsCycleAndRunTheTallyAgain)
{
    row(1, 1, 1, 1);
    row(2, 1, 1, 10, 2, 9);   // ウルボン U9
    row(3, 1, 1, 5, 3, 13);   // NXW D13
    open();
    tally(QStringLiteral("1"), QStringLiteral("1"));
    const auto d10Bars = [this] { return form()->tally()->Honsu_DiaTei[0][0]; };
    EXPECT_EQ(d10Bars(), 1);
    const char* classes[] = {"生材", "生材加工", "切断", "切断加工", "すべて"};
    const int64_t barsUnder[] = {1, 0, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        click(kForm, QStringLiteral("ZairyouR"));
        EXPECT_EQ(text(kForm, QStringLiteral("ZairyouTXT")), QString::fromUtf8(classes[i]));
        EXPECT_EQ(d10Bars(), barsUnder[i]) << classes[i];
    }
    EXPECT_EQ(app.Zairyou_Kubun, 0);
    const char* steels[] = {"ウルボン", "ＮＸＷ", "異形(NXW含まず)"};
    const int sizes[] = {14, 1, 0};
    for (int i = 0; i < 3; ++i) {
        click(kForm, QStringLiteral("ZaishituR"));
        EXPECT_EQ(text(kForm, QStringLiteral("ZaishituTXT")), QString::fromUtf8(steels[i]));
        EXPECT_GT(form()->tally()->Honsu_DiaTei[size_t(sizes[i])][0], 0) << steels[i];
    }
    EXPECT_EQ(app.Zaisitu_Kubun, 0);
    EXPECT_TRUE(msgs.shown().isEmpty());
}

} // namespace
} // namespace qmv::zoriri::test
