// Dador's tag print by shape (F9) and read-sheet list print (key 0): both
// show the processing list in the preview grid the program lends them, and
// both go back to the start form.

#include "DadorTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/tags/TagPrinterChoice.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/ReadSheetHandOff.h"
#include "shared/tags/TagDataFile.h"
#include "support/FormSteps.h"
#include "support/OpenElsewhere.h"
#include "support/WindowActivation.h"
#include "support/WindowKeys.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qmv::dador::test {
namespace {

const QString kStart = QStringLiteral("SUBMENU");
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

// Every document the program prints, each recorded on its own.
class PrintedDocuments {
public:
    PrintedDocuments()
    {
        Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
        Printers::setBackendFactory([this](const QString&) -> std::unique_ptr<PrintBackend> {
            m_docs.push_back(std::make_unique<RecordingBackend>());
            return std::make_unique<qmv::test::ForwardingBackend>(*m_docs.back(), 0, m_killed);
        });
    }
    ~PrintedDocuments() { Printers::resetForTests(); }
    int count() const { return int(m_docs.size()); }
    void clear() { m_docs.clear(); }
    const RecordingBackend& at(int i) const { return *m_docs.at(size_t(i)); }

private:
    std::vector<std::unique_ptr<RecordingBackend>> m_docs;
    int m_killed = 0;
};

class DadorTagFormsTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }

    // From the start form: the bar tags of all pages (F8, F1, Yes), up to
    // the paper choice `choice` of the tag method in use.
    void allPagesTags(const char* choice)
    {
        ASSERT_EQ(current(), kStart);
        key(VbKey::F8);
        ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
        msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
        key(VbKey::F1);
        ASSERT_EQ(current(), QString::fromLatin1(choice));
    }
    // The bar tags of all pages on A4 sheets (F5 in the layout choice),
    // answering `message` (when given) as the print runs; back on the start
    // form.
    void bulkTagsOnA4(const QString& message = QString())
    {
        allPagesTags("PRTEFULAY");
        if (!message.isEmpty())
            msgs.answer(Mb::OK, message);
        key(VbKey::F5);
        EXPECT_EQ(current(), kStart);
    }

    // From the start form: the tags by shape (F9), shape number first (F5),
    // no memo, all pages, shapes `from` to `to`, up to the paper choice.
    void shapeTagsOfAllPages(int from, int to)
    {
        ASSERT_EQ(current(), kStart);
        key(VbKey::F9);
        ASSERT_EQ(current(), QStringLiteral("PRTKEIJO"));
        Form* f = nav.form(QStringLiteral("PRTKEIJO"));
        key(VbKey::F5);
        auto* heading = f->control<QWidget>(QStringLiteral("picSelectPage"))->findChild<QLabel*>();
        ASSERT_TRUE(heading);
        key(VbKey::Escape);  // no memo
        ASSERT_FALSE(f->control<QWidget>(QStringLiteral("picSelectPage"))->isHidden());
        EXPECT_EQ(heading->text(), QStringLiteral("【エフ・形状別 形状番号優先印字】"));
        key(VbKey::F1);
        f->control<TextBox>(QStringLiteral("txtStartKeijouNo"))->setText(QString::number(from));
        f->control<TextBox>(QStringLiteral("txtEndKeijouNo"))->setText(QString::number(to));
        keyInto(QStringLiteral("txtStartKeijouNo"), VbKey::F1);
        ASSERT_EQ(current(), QStringLiteral("PRTEFULAY"));
    }

    // The tag choice opened from the tag print form (F8, then F1 on all pages)
    // for the tag method `efuHouhou`: its printer box knows only this machine's
    // printers. This machine has one CUPS printer; the registry holds the other
    // shop's dot printer until a tag printer is registered here.
    void expectOnlyThisMachinesPrinters(const char* efuHouhou, const char* choice)
    {
        struct Installed {
            Installed() { Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP")); }
            ~Installed() { Printers::resetForTests(); }
        } installed;
        const auto registered = [] {
            return Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("プリンタ"), QStringLiteral("エフ用ドライバ名"),
                                        QStringLiteral("<none>"));
        };
        setSetting(QStringLiteral("エフ方法"), QStringLiteral("エフ方法"), QString::fromLatin1(efuHouhou));
        start();
        ASSERT_EQ(current(), kStart);
        key(VbKey::F8);
        ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
        msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
        key(VbKey::F1);
        Form* f = nav.form(QString::fromLatin1(choice));
        ASSERT_TRUE(f);
        auto* box = f->control<TextBox>(QStringLiteral("EFUPRTNAM"));
        auto* list = f->control<QListWidget>(QStringLiteral("PRTLST"));
        auto* reg = f->control<QPushButton>(QStringLiteral("PRTCHN"));
        // The unknown stored name is not offered: the box names the printer the
        // tags would go to, the list this machine's printers.
        EXPECT_EQ(box->text(), QStringLiteral("Canon LBP"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        EXPECT_EQ(names, (QStringList{QStringLiteral("Canon LBP"), QStringLiteral("PDF")}));
        // A name typed that this machine has no printer of is refused.
        QTest::mouseClick(box, Qt::LeftButton);
        box->setText(QStringLiteral("EPSON VP-4200"));
        msgs.answer(Mb::OK, shared::forms::TagPrinterChoice::notInstalledMessage(QStringLiteral("EPSON VP-4200")));
        reg->click();
        EXPECT_EQ(registered(), QStringLiteral("<none>"));
        EXPECT_EQ(box->text(), QStringLiteral("Canon LBP"));
        // The built-in PDF printer, picked from the list, is kept.
        QTest::mouseClick(box, Qt::LeftButton);
        list->setCurrentRow(1);
        msgs.answer(Mb::Yes, QStringLiteral("プリンタドライバを登録してもよろしいですか？"));
        reg->click();
        EXPECT_EQ(registered(), QStringLiteral("PDF"));
        EXPECT_EQ(box->text(), QStringLiteral("PDF"));
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    }
};

TEST_F(DadorTagFormsTest, F9AndZeroShowTheListPreviewAndComeBack)
{
    struct Case {
        int key;
        const char* form;
    };
    const Case cases[] = {{VbKey::F9, "PRTKEIJO"}, {VbKey::D0, "PRTKAKOU4"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(current(), kStart);
        key(c.key);
        ASSERT_EQ(current(), QString::fromLatin1(c.form));
        Form* f = nav.form(QString::fromLatin1(c.form));
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->findChild<DataGrid*>(QStringLiteral("TDBGridDador")));
        EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("picDador")));
        // The paging keys belong to the grid; the form stays on its panel.
        key(VbKey::PageDown);
        key(VbKey::Up);
        EXPECT_EQ(current(), QString::fromLatin1(c.form));
        key(VbKey::Escape);
        EXPECT_EQ(current(), kStart);
    }
}

TEST_F(DadorTagFormsTest, TheShapeTagPreviewHasTheTagColumnsAndMarksByEnterAndDoubleClick)
{
    {
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No) VALUES (1, 0, 1, 1, 13, 0)"));
    }
    start();
    key(VbKey::F9);
    ASSERT_EQ(current(), QStringLiteral("PRTKEIJO"));
    auto* grid = nav.form(QStringLiteral("PRTKEIJO"))->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
    ASSERT_TRUE(grid);
    // The grid lays out its columns once the form is up.
    for (int i = 0; i < 50 && grid->columnCount() == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(grid->columnCount(), 44);
    const auto mark = [] {
        return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->scalar(QStringLiteral("SELECT エフ印刷マーク FROM 加工テーブル WHERE 行No = 1"))
            .toInt();
    };
    EXPECT_EQ(mark(), 0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(mark(), -1);
    ASSERT_TRUE(grid->DblClick);
    grid->DblClick();
    EXPECT_EQ(mark(), 0);
    // The read-sheet list keeps the plain list columns.
    key(VbKey::Escape);
    key(VbKey::D0);
    ASSERT_EQ(current(), QStringLiteral("PRTKAKOU4"));
    auto* list = nav.form(QStringLiteral("PRTKAKOU4"))->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
    for (int i = 0; i < 50 && list->columnCount() == 0; ++i)
        QApplication::processEvents();
    EXPECT_EQ(list->columnCount(), 42);
}

TEST_F(DadorTagFormsTest, TheFreeLayoutStampsByTheClockAndEscLeavesTheEmptyTemplate)
{
    setSetting(QStringLiteral("エフ方法"), QStringLiteral("エフ方法"), QStringLiteral("1"));
    runner.setInstalled(shared::tags::kTagPrinterProgram);
    {
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        for (int gyo : {1, 2})
            genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No, 伸切寸, 合計) "
                                       "VALUES (?, 0, 1, ?, 13, 1, 2000, 4)"),
                        {gyo, gyo});
    }
    const auto tagRows = [] {
        auto db = DatabaseRegistry::open(QString::fromLatin1(schema::kEfuKakou));
        const int n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt();
        db.reset();
        DatabaseRegistry::release(QString::fromLatin1(schema::kEfuKakou));
        return n;
    };
    const auto allPages = [this] { allPagesTags("PRTEFULfr"); };
    start();
    allPages();
    key(VbKey::F1);   // the continuous-form paper
    ASSERT_EQ(current(), kStart);
    EXPECT_EQ(tagRows(), 2);
    ASSERT_EQ(startsOf(shared::tags::kTagPrinterProgram).size(), 1);
    // The printed rows carry the run's time from the program's clock.
    const auto stamps = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
                            ->rows(QStringLiteral("SELECT DISTINCT エフ印刷指示日時 FROM 加工テーブル"));
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps.front().value(QStringLiteral("エフ印刷指示日時")).toString(), QStringLiteral("2024/01/31 10:00:00"));

    // Esc in the paper choice: the tag printer started by hand finds no tags.
    allPages();
    key(VbKey::Escape);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(tagRows(), 0);
    EXPECT_EQ(startsOf(shared::tags::kTagPrinterProgram).size(), 1);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The clerk's day: the bar tags of the whole list, the same again for a torn
// tag, then the tags by shape of the same list. Every print reaches the
// printer with its tags, although the rows already carry their stamps.
// The bar tags' range panels (F5, F7) read as the transfer screen's does,
// "開始 [ ] 頁 [ ] 行 ～ 終了 [ ] 頁 [ ] 行", each box as wide as its digits.
TEST_F(DadorTagFormsTest, TheRangePanelsReadStartPageRowThenEndPageRow)
{
    struct Case {
        int key;
        const char* panel;
        const char* boxes[4];
    };
    const Case cases[] = {{VbKey::F5, "picInputPage", {"txtstartpage", "txtStartGyo", "txtendpage", "txtEndGyo"}},
                          {VbKey::F7, "PicSelectP", {"txtStapg", "txtStaln", "txtEndpg", "txtEndln"}}};
    start();
    ASSERT_EQ(current(), kStart);
    key(VbKey::F8);
    ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
    Form* f = nav.form(QStringLiteral("PRTEFU"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        key(c.key);
        auto* panel = f->findChild<QWidget*>(QString::fromLatin1(c.panel));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(f->focusWidget(), f->findChild<TextBox*>(QString::fromLatin1(c.boxes[0])));
        // What the panel shows from left to right, up to its first button:
        // captions as they stand, boxes by name.
        QList<QWidget*> shown;
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                shown << w;
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QStringList reads;
        for (QWidget* w : shown) {
            if (qobject_cast<QPushButton*>(w))
                break;
            if (auto* l = qobject_cast<QLabel*>(w))
                reads << l->text();
            else
                reads << QLatin1Char('[') + w->objectName() + QLatin1Char(']');
        }
        ASSERT_FALSE(reads.isEmpty());
        reads.removeFirst();  // the panel's heading
        const auto box = [&](int i) { return QLatin1Char('[') + QString::fromLatin1(c.boxes[i]) + QLatin1Char(']'); };
        EXPECT_EQ(reads, (QStringList{"開始", box(0), "頁", box(1), "行 ～", "終了", box(2), "頁", box(3), "行"}));
        // Pages take five digits and rows two: each box holds its digits and
        // is not much wider, a row box narrower than a page box.
        for (int i = 0; i < 4; ++i) {
            auto* b = f->findChild<TextBox*>(QString::fromLatin1(c.boxes[i]));
            const QFontMetrics fm(b->font());
            const int digits = i % 2 == 0 ? 5 : 2;
            EXPECT_GE(b->width(), fm.horizontalAdvance(QString(digits, QLatin1Char('0')))) << c.boxes[i];
            EXPECT_LE(b->width(), fm.horizontalAdvance(QString(2 * digits + 2, QLatin1Char('0'))) + 16) << c.boxes[i];
        }
        EXPECT_LT(f->findChild<TextBox*>(QString::fromLatin1(c.boxes[1]))->width(),
                  f->findChild<TextBox*>(QString::fromLatin1(c.boxes[0]))->width());
        key(VbKey::Left);  // from the first box: back to the print buttons
        ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
        ASSERT_FALSE(panel->isVisible());
    }
}

TEST_F(DadorTagFormsTest, TagsPrintAgainAfterTheListWasStamped)
{
    PrintedDocuments printed;
    {
        auto genba = DatabaseRegistry::open(kGenba);
        for (int gyo : {1, 2, 3})
            genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No, 伸切寸, 本数, ヶ所, 合計, "
                                       "名称, 符号) VALUES (?, 0, 1, ?, 13, ?, ?, 2, 2, 4, '大梁', ?)"),
                        {gyo, gyo, gyo == 3 ? 5 : gyo, 1000 + 500 * gyo, QStringLiteral("G%1").arg(gyo)});
    }
    const auto stamped = [] {
        return DatabaseRegistry::open(kGenba)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F = '済'"))
            .toInt();
    };
    start();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        bulkTagsOnA4();
        ASSERT_EQ(printed.count(), run);
        const RecordingBackend& doc = printed.at(run - 1);
        EXPECT_TRUE(doc.ended());
        for (const char* mark : {"G1", "G2", "G3"})
            EXPECT_FALSE(doc.findTexts(QString::fromLatin1(mark)).isEmpty()) << mark;
        EXPECT_EQ(stamped(), 3);
    }

    // Tags by shape, shape number first, no memo, all pages, shapes 1 to 5.
    shapeTagsOfAllPages(1, 5);
    msgs.answer(Mb::Yes, QStringLiteral("通常印刷しますか？"));
    key(VbKey::F5);
    EXPECT_EQ(current(), kStart);
    ASSERT_EQ(printed.count(), 3);
    const RecordingBackend& shapes = printed.at(2);
    EXPECT_TRUE(shapes.ended());
    // One tag per group: shapes 1, 2 and 5, numbered 1 to 3.
    for (const char* no : {"No    1", "No    2", "No    3"})
        EXPECT_FALSE(shapes.findTexts(QString::fromLatin1(no)).isEmpty()) << no;
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The bulk tag print opens with the keyboard in its list: the clerk's first
// Enter marks the current row, as the guide says, and leaves the tags' name
// line as it is stored, so that a range printed next still carries the
// customer's name.
TEST_F(DadorTagFormsTest, EnterAtTheOpeningMarksARowAndKeepsTheNameLine)
{
    PrintedDocuments printed;
    DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku))
        ->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = '山本鉄筋' WHERE 会社コード = 7"));
    setSlot(1, QStringLiteral("取引先コード"), 7);
    {
        auto genba = DatabaseRegistry::open(kGenba);
        for (int gyo : {1, 2})
            genba->exec(QStringLiteral(
                            "INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No, 伸切寸, 本数, ヶ所, 合計, "
                            "名称, 符号) VALUES (?, 0, 1, ?, 13, 1, 2000, 2, 2, 4, '大梁', 'G1')"),
                        {gyo, gyo});
    }
    const auto nameLine = [] {
        return Ini::GetPrivateProfileString(QStringLiteral("zev"), QStringLiteral("エフ印字"), QStringLiteral("<none>"),
                                            QString::fromLatin1(schema::kZavuvIni));
    };
    const auto marked = [] {
        return DatabaseRegistry::open(kGenba)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷マーク = -1"))
            .toInt();
    };
    start();
    ASSERT_EQ(app.shared.session.CurTorihikiNa, QStringLiteral("山本鉄筋"));
    key(VbKey::F8);
    ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
    Form* f = nav.form(QStringLiteral("PRTEFU"));
    // The keyboard goes to the form's first control once its window is active.
    ASSERT_TRUE(qmv::test::waitActive(f));
    auto* grid = f->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isAncestorOf(f->focusWidget()) || f->focusWidget() == grid)
        << "the keyboard is on " << qmv::test::focusedNameIn(f).toStdString();
    key(VbKey::Return);
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(f->control<QPushButton>(QStringLiteral("SSCommand1"))->text(), QStringLiteral("取引先名を表示"));
    EXPECT_EQ(nameLine(), QStringLiteral("<none>"));
    // Page 1 rows 1 to 2 on A4 sheets: the tags name the customer.
    key(VbKey::F5);
    for (const int digit : {1, 1, 1, 2}) {
        key(VbKey::D0 + digit);
        key(VbKey::Return);
    }
    ASSERT_EQ(current(), QStringLiteral("PRTEFULAY"));
    key(VbKey::F5);
    EXPECT_EQ(current(), kStart);
    ASSERT_EQ(printed.count(), 1);
    EXPECT_FALSE(printed.at(0).findTexts(QStringLiteral("山本鉄筋")).isEmpty());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Lines without a shape number (as a take-off leaves lines not yet drawn)
// give no tag: the bar tags of such a list say there is nothing to print and
// start no print; the same list with one drawn line prints that one.
TEST_F(DadorTagFormsTest, BarTagsOfLinesThatGiveNoTagSaySo)
{
    PrintedDocuments printed;
    {
        auto genba = DatabaseRegistry::open(kGenba);
        for (int gyo : {1, 2})
            genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 伸切寸, 合計, 符号) "
                                       "VALUES (?, 0, 1, ?, 13, 2000, 4, ?)"),
                        {gyo, gyo, QStringLiteral("G%1").arg(gyo)});
    }
    start();
    bulkTagsOnA4(QStringLiteral("印字データはありません"));
    EXPECT_EQ(printed.count(), 0);
    EXPECT_EQ(msgs.pending(), 0);

    DatabaseRegistry::open(kGenba)->exec(QStringLiteral("UPDATE 加工テーブル SET 形状No = 1 WHERE 行No = 2"));
    bulkTagsOnA4();
    ASSERT_EQ(printed.count(), 1);
    EXPECT_FALSE(printed.at(0).findTexts(QStringLiteral("G2")).isEmpty());
    EXPECT_TRUE(printed.at(0).findTexts(QStringLiteral("G1")).isEmpty());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The lengths of the level lines a document draws, to the twip.
QList<int> levelLineLengths(const RecordingBackend& doc)
{
    QList<int> out;
    for (const PrintOp& op : doc.ops())
        if (op.kind == PrintOp::Line && op.y1 == op.y2 && op.x2 != op.x1)
            out << int(std::lround(std::abs(op.x2 - op.x1)));
    return out;
}

// The same line printed as a bar tag and as a tag by shape on the same
// continuous form gets the same tag picture: shape 900's base line of 5,000
// shape units is 3,000 twips long on both (the detailed tag picture), never
// the list sheet's 1,250.
TEST_F(DadorTagFormsTest, ATagByShapeDrawsTheBarTagsPicture)
{
    PrintedDocuments printed;
    {
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) "
                                    "VALUES (900, 1, ' LINE  0,0,5000,0,0,')"));
        auto genba = DatabaseRegistry::open(kGenba);
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No, 伸切寸, 本数, ヶ所, 合計, 符号) "
                                   "VALUES (1, 0, 1, 1, 13, 900, 1500, 2, 2, 4, 'G1')"));
    }
    start();
    allPagesTags("PRTEFULAY");
    key(VbKey::F7);  // the continuous form
    ASSERT_EQ(current(), kStart);
    ASSERT_EQ(printed.count(), 1);
    const QList<int> barTag = levelLineLengths(printed.at(0));

    shapeTagsOfAllPages(900, 900);
    msgs.answer(Mb::Yes, QStringLiteral("通常印刷しますか？"));
    key(VbKey::F7);
    EXPECT_EQ(current(), kStart);
    ASSERT_EQ(printed.count(), 2);
    EXPECT_FALSE(printed.at(1).findTexts(QStringLiteral("No    1")).isEmpty());
    const QList<int> byShape = levelLineLengths(printed.at(1));

    EXPECT_TRUE(barTag.contains(3000)) << "bar tag";
    EXPECT_TRUE(byShape.contains(3000)) << "tag by shape";
    EXPECT_FALSE(byShape.contains(1250));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The read-sheet list of key 0, byte for byte: Dador writes its numbers
// plainly, without the blank before them that pellun's list carries.
TEST_F(DadorTagFormsTest, TheReadSheetListFileWritesItsNumbersPlainly)
{
    runner.setInstalled(QStringLiteral("\\qmv\\Wexhal4.exe"));
    {
        // A U bar of 16 mm (class 2): one blank for its grade.
        auto genba = DatabaseRegistry::open(kGenba);
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 登録名, 予備2, 部位, 階, 太さ, 伸切寸, 合計, "
                                   "伸定尺, 伸総計, 形状No, 寸法1) VALUES (1, 0, 1, 1, 0, 2, 3, 5, 16, 1500, 24, 6, 6, 1, 1500)"));
        // Empty fields, a fraction of a standard length, a foreman and a date.
        genba->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 予備4, 予備7, 太さ, 伸切寸, 合計, 伸定尺, 伸総計, "
                                   "形状No, 寸法1, 寸法2) VALUES (2, 0, 1, 2, 7, '24/05/01', 13, 800, 3, 6.5, 1, 12, 300, 500)"));
    }
    start();
    key(VbKey::D0);
    ASSERT_EQ(current(), QStringLiteral("PRTKAKOU4"));
    msgs.answer(Mb::Yes, QStringLiteral("zevの全ページを印刷します。"));
    key(VbKey::F1);
    EXPECT_EQ(current(), kStart);
    ASSERT_EQ(startsOf(QStringLiteral("\\qmv\\Wexhal4.exe")).size(), 1);

    const Session& s = app.shared.session;
    const QString grade = shared::tags::currentReadSheetHeader(app.shared.session, QString(),
                                                               shared::tags::ReadSheetNumbers::Plain)
                              .gradeOf(13);
    const auto q = [](const QString& v) { return QLatin1Char('"') + v + QLatin1Char('"'); };
    const auto line = [&](const QStringList& values) { return values.join(QLatin1Char(',')) + QStringLiteral("\r\n"); };
    QStringList zeros;
    for (int i = 0; i < 8; ++i)
        zeros << q(QStringLiteral("0"));
    const QString want =
        line(QStringList{q(QString::number(s.CurKojNo)), q(s.CurKojNa), q("0"), q("　"), q("        "), q("999"), q("3"),
                         q("5"), "16", q(" "), q("1500"), q("24"), q("6"), q("24"), q("6"), q("0"), q("0"), q("1"),
                         q("1500"), q("0")}
             + zeros + QStringList{q(" "), q(" ")})
        + line(QStringList{q(QString::number(s.CurKojNo)), q(s.CurKojNa), q("0"), q("　"), q("24/05/01"), q("7"), q("0"),
                           q("78"), "13", q(grade), q("800"), q("3"), q("6.5"), q("3"), q("1"), q("0"), q("0"), q("12"),
                           q("300"), q("500")}
               + zeros + QStringList{q(" "), q(" ")});
    QFile f(DataRoot::resolve(QString::fromUtf8(schema::kReadSheetList)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray got = f.readAll();
    EXPECT_EQ(got, vb::ToCp932(want)) << vb::FromCp932(got).toStdString();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The bar tags of all pages (F8, F1) beside another program's entry of the
// same list. The question holds nothing: an entry elsewhere opens while it
// waits. The print holds the list from the clerk's Yes until its marks are
// in (through the paper choice, with the lines read); an entry that opened
// meanwhile and is still open is said after the Yes, with nothing printed or
// marked; one open at F1 is said before the question. Once the entry has
// ended the same keys print and mark every line.
TEST_F(DadorTagFormsTest, TheAllPagesQuestionLeavesTheListToAnEntryElsewhere)
{
    PrintedDocuments printed;
    {
        auto genba = DatabaseRegistry::open(kGenba);
        for (int gyo : {1, 2, 3})
            genba->exec(QStringLiteral(
                            "INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 太さ, 形状No, 伸切寸, 本数, ヶ所, 合計, "
                            "名称, 符号) VALUES (?, 0, 1, ?, 13, 1, ?, 2, 2, 4, '大梁', 'G1')"),
                        {gyo, gyo, 1000 + 500 * gyo});
    }
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA001");
    const QString database = QStringLiteral("GENBA001.MDB");
    const QString question = QStringLiteral("エフの全ページを印刷します。");
    const QString inEntry = QStringLiteral("いま入力中です。\r入力を終了してから、もう一度エフ印刷して下さい。");
    const auto stamped = [] {
        return DatabaseRegistry::open(kGenba)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷指示F = '済'"))
            .toInt();
    };
    const auto entryElsewhere = [&] {
        return std::unique_ptr<qmv::test::HeldElsewhere>(
            new qmv::test::HeldElsewhere(qmv::test::listOpenElsewhere(folder, database)));
    };
    enum class Entry {
        OpensAndEndsWhileAsked, // a child opens the list and lets go while the question is up
        OpensWhileAsked,        // opened while the question is up, still open at Yes
        OpenAtTheKey,           // open before F1
    };
    struct Case {
        const char* name;
        Entry entry;
        QStringList said; // the boxes up to the paper choice, or to the refusal
    };
    const Case cases[] = {
        {"an entry opens and ends while the question waits", Entry::OpensAndEndsWhileAsked, {question}},
        {"an entry opened while the question waits is still open at Yes", Entry::OpensWhileAsked, {question, inEntry}},
        {"an entry has the list at F1", Entry::OpenAtTheKey, {inEntry}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseRegistry::open(kGenba)->exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷指示F = NULL"));
        msgs.clear();
        ASSERT_EQ(current(), kStart);
        key(VbKey::F8);
        ASSERT_EQ(current(), QStringLiteral("PRTEFU"));
        std::unique_ptr<qmv::test::HeldElsewhere> entry;
        bool opensWhileAsked = false;
        if (c.entry == Entry::OpenAtTheKey) {
            entry = entryElsewhere();
        } else {
            msgs.answerOnScreen(
                [&](QWidget* box) {
                    if (c.entry == Entry::OpensWhileAsked)
                        entry = entryElsewhere();
                    else
                        opensWhileAsked = qmv::test::entryElsewhereOpens(folder, database);
                    // Yes, the button left of the default No.
                    ASSERT_TRUE(qmv::test::waitActive(box));
                    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Left));
                    ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Return));
                },
                question);
        }
        if (entry || c.entry == Entry::OpensWhileAsked)
            msgs.answer(Mb::OK, inEntry);
        key(VbKey::F1);
        EXPECT_EQ(msgs.texts().size(), c.said.size()) << msgs.texts().join(u'|').toStdString();
        for (qsizetype i = 0; i < std::min(msgs.texts().size(), c.said.size()); ++i)
            EXPECT_TRUE(msgs.texts()[i].contains(c.said[i])) << msgs.texts()[i].toStdString();
        if (c.entry == Entry::OpensAndEndsWhileAsked) {
            EXPECT_TRUE(opensWhileAsked);
        } else {
            // Refused: the form stays, nothing printed or marked.
            EXPECT_EQ(current(), QStringLiteral("PRTEFU"));
            EXPECT_EQ(printed.count(), 0);
            EXPECT_EQ(stamped(), 0);
            entry.reset();
            msgs.answer(Mb::Yes, question);
            key(VbKey::F1);
        }
        // The paper is asked with the lines read: the list is held.
        ASSERT_EQ(current(), QStringLiteral("PRTEFULAY"));
        EXPECT_FALSE(qmv::test::entryElsewhereOpens(folder, database));
        key(VbKey::F5);
        EXPECT_EQ(current(), kStart);
        ASSERT_EQ(printed.count(), 1);
        EXPECT_TRUE(printed.at(0).ended());
        EXPECT_EQ(stamped(), 3);
        EXPECT_TRUE(qmv::test::entryElsewhereOpens(folder, database));
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        printed.clear();
    }
}

TEST_F(DadorTagFormsTest, TheLayoutChoiceKnowsOnlyThisMachinesPrinters)
{
    expectOnlyThisMachinesPrinters("0", "PRTEFULAY");
}

TEST_F(DadorTagFormsTest, TheFreeLayoutChoiceKnowsOnlyThisMachinesPrinters)
{
    expectOnlyThisMachinesPrinters("1", "PRTEFULfr");
}

} // namespace
} // namespace qmv::dador::test
