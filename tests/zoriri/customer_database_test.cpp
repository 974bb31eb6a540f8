// The customer database kyaku.mdb missing, empty, damaged, foreign or held
// by another program: the program starts, the screens that use it say which
// file and what to do, the customer column stays empty, customer saves are
// refused, nothing crashes and nothing is written into the file.

#include "ZoririTestSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "zoriri/forms/SETKYK.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <memory>


namespace qmv::zoriri::test {
namespace {

const QString kCannotOpen = QStringLiteral("C:\\QMV\\DATA\\kyaku.mdb を開けません。");
const QString kSel = QStringLiteral("KOJSENTK");
const QString kReg = QStringLiteral("KOJTOURK");
const QString kKyk = QStringLiteral("SETKYK");

class CustomerDatabaseTest : public ZoririTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        kyakuDb()->exec(QStringLiteral("UPDATE T_取引先 SET 会社名 = ? WHERE 会社コード = ?"), {QStringLiteral("山田鉄筋"), 8});
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        setSlot(1, QStringLiteral("長い工事名"), QStringLiteral("北棟新築工事"));
        setSlot(1, QStringLiteral("取引先コード"), 8);
        DatabaseRegistry::closeAll();
    }

    std::shared_ptr<Database> kyakuDb() { return DatabaseRegistry::open(QString::fromLatin1(schema::kKyaku), false); }
    QString kyakuPath() const { return DataRoot::resolve(QString::fromLatin1(schema::kKyaku)); }
    QByteArray kyakuBytes() const
    {
        QFile f(kyakuPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeKyaku(const QByteArray& bytes)
    {
        QFile f(kyakuPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A database of its own made in place of kyaku.mdb.
    void makeKyaku(const QStringList& statements)
    {
        QFile::remove(kyakuPath());
        {
            auto db = DatabaseRegistry::openNative(kyakuPath(), true);
            for (const QString& sql : statements)
                db->exec(sql);
        }
        DatabaseRegistry::closeAll();
    }

    DataGrid* grid(const QString& form, const QString& name) const
    {
        return nav.form(form)->findChild<DataGrid*>(name);
    }
    QString selectionCell(int row, const QString& caption) const
    {
        DataGrid* g = grid(kSel, QStringLiteral("dbgKoj"));
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->Columns(c).Caption() == caption)
                return g->cellText(row, c);
        return QStringLiteral("<no column>");
    }
    void typeInto(const QString& form, const QString& box, const QString& text)
    {
        auto* edit = nav.form(form)->control<QLineEdit>(box);
        ASSERT_NE(edit, nullptr) << box.toStdString();
        edit->setFocus();
        edit->setText(text);
        QApplication::processEvents();
    }
    // Every screen that uses the customer database, once, with the customer
    // database unusable.
    void useEveryCustomerScreen()
    {
        start();
        QApplication::processEvents();
        // Start-up carries on without a word (it opens nothing it cannot).
        EXPECT_TRUE(msgs.shown().isEmpty());
        EXPECT_FALSE(app.session.dbKyaku);

        // Project selection: the slots show, the customer column is empty.
        msgs.answer(Mb::OK, kCannotOpen);
        key(VbKey::D0 + 3);
        QApplication::processEvents();
        ASSERT_EQ(current(), kSel);
        EXPECT_EQ(selectionCell(0, QStringLiteral("工事名")), QStringLiteral("北棟新築工事"));
        EXPECT_EQ(selectionCell(0, QStringLiteral("取引先")), QString());

        // Picking the slot takes the project without its customer's name.
        typeInto(kSel, QStringLiteral("txtKojNo"), QStringLiteral("1"));
        keyTo(kSel, VbKey::Return);
        EXPECT_EQ(app.session.CurKojNo, 1);
        EXPECT_EQ(app.session.CurTorihikiNa, QString());

        // Registration: opens, its customer list is empty; the customer
        // master is refused; its exit goes back.
        msgs.answer(Mb::OK, kCannotOpen);
        typeInto(kSel, QStringLiteral("txtKojNo"), QStringLiteral("1"));
        keyTo(kSel, VbKey::F5);
        QApplication::processEvents();
        ASSERT_TRUE(nav.isLoaded(kReg));
        EXPECT_EQ(nav.form(kReg)->findChild<DataControl*>(QStringLiteral("datKyk"))->RecordCount(), 0);
        msgs.answer(Mb::OK, kCannotOpen);
        keyTo(kReg, VbKey::F9);
        QApplication::processEvents();
        EXPECT_FALSE(nav.isLoaded(kKyk));
        EXPECT_EQ(app.ToriAddFlag, 0);
        // The project is registered with the customer code typed; its name
        // stays empty.
        typeInto(kReg, QStringLiteral("txtKykCd"), QStringLiteral("5"));
        keyTo(kReg, VbKey::F1);
        QApplication::processEvents();
        EXPECT_FALSE(nav.isLoaded(kReg));
        EXPECT_EQ(current(), kSel);
        EXPECT_EQ(app.session.CurKojNo, 1);
        EXPECT_EQ(app.session.CurTorihikiCd, 5);
        EXPECT_EQ(app.session.CurTorihikiNa, QString());
        keyTo(kSel, VbKey::Escape);
        QApplication::processEvents();
        EXPECT_EQ(current(), QStringLiteral("MAINMENU"));

        // The customer master: an empty list, picking and saving refused,
        // its exit works.
        msgs.answer(Mb::OK, kCannotOpen);
        nav.show(kKyk);
        QApplication::processEvents();
        auto* master = qobject_cast<SETKYK*>(nav.form(kKyk));
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(master->data()->RecordCount(), 0);
        typeInto(kKyk, QStringLiteral("txtKykCd"), QStringLiteral("8"));
        msgs.answer(Mb::OK, kCannotOpen);
        keyTo(kKyk, VbKey::Return);
        EXPECT_FALSE(master->inputViewShown());
        msgs.answer(Mb::OK, kCannotOpen);
        keyTo(kKyk, VbKey::F3);
        keyTo(kKyk, VbKey::Escape);
        QApplication::processEvents();
        EXPECT_FALSE(nav.isLoaded(kKyk));
        EXPECT_EQ(msgs.pending(), 0);
    }
};

enum class Damage { Missing, ZeroBytes, RandomBytes, Truncated, NoCustomerTable, AColumnMissing };

class DamagedCustomerDatabaseTest : public CustomerDatabaseTest, public ::testing::WithParamInterface<Damage> {
protected:
    void damage(Damage d)
    {
        QByteArray whole = kyakuBytes();
        ASSERT_GT(whole.size(), 8192);
        switch (d) {
        case Damage::Missing:
            QFile::remove(kyakuPath());
            break;
        case Damage::ZeroBytes:
            writeKyaku(QByteArray());
            break;
        case Damage::RandomBytes: {
            QByteArray noise(8192, '\0');
            QRandomGenerator random(9);
            for (char& c : noise)
                c = char(random.bounded(256));
            writeKyaku(noise);
            break;
        }
        case Damage::Truncated:
            writeKyaku(whole.left(whole.size() / 4));
            break;
        case Damage::NoCustomerTable:
            makeKyaku({QStringLiteral("CREATE TABLE 別の表 (番号 INTEGER)")});
            break;
        case Damage::AColumnMissing:
            makeKyaku({QStringLiteral("CREATE TABLE T_取引先 (会社コード INTEGER, フリガナ TEXT, 会社名 TEXT, "
                                      "郵便番号 TEXT, 住所1 TEXT, TEL1 TEXT, TEL2 TEXT, FAX TEXT)"),
                       QStringLiteral("INSERT INTO T_取引先 (会社コード, 会社名) VALUES (8, '山田鉄筋')")});
            break;
        }
    }
};

// The program run over each damaged file made here: the file is the same
// byte for byte afterwards, and the project registered meanwhile is stored
// with its customer code.
TEST_P(DamagedCustomerDatabaseTest, EveryScreenCarriesOn)
{
    damage(GetParam());
    const QByteArray before = kyakuBytes();
    useEveryCustomerScreen();
    EXPECT_EQ(kyakuBytes(), before);
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
    EXPECT_EQ(torvel->scalar(QStringLiteral("SELECT 取引先コード FROM 工事テーブル WHERE 番号 = 1")).toInt(), 5);
    EXPECT_EQ(torvel->scalar(QStringLiteral("SELECT 長い工事名 FROM 工事テーブル WHERE 番号 = 1")).toString(),
              QStringLiteral("北棟新築工事"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCustomerDatabaseTest,
                         ::testing::Values(Damage::Missing, Damage::ZeroBytes, Damage::RandomBytes, Damage::Truncated,
                                           Damage::NoCustomerTable, Damage::AColumnMissing),
                         ([](const ::testing::TestParamInfo<Damage>& i) {
                             static const char* const names[] = {"Missing",   "ZeroBytes",       "RandomBytes",
                                                                 "Truncated", "NoCustomerTable", "AColumnMissing"};
                             return std::string(names[int(i.param)]);
                         }));

// Another program writing kyaku.mdb past the busy wait: the screens say
// the file is in use; once it is free the next opening reads it again.
TEST_F(CustomerDatabaseTest, AFileHeldByAnotherProgramIsSaidAndReadOnceFree)
{
    auto other = std::make_unique<Database>(kyakuPath(), QStringLiteral("another-program"));
    other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    start();
    QApplication::processEvents();
    EXPECT_FALSE(app.session.dbKyaku);
    msgs.answer(Mb::OK, QStringLiteral("ほかのプログラムが使用中"));
    key(VbKey::D0 + 3);
    QApplication::processEvents();
    ASSERT_EQ(current(), kSel);
    EXPECT_EQ(selectionCell(0, QStringLiteral("取引先")), QString());
    keyTo(kSel, VbKey::Escape);
    QApplication::processEvents();

    other->exec(QStringLiteral("ROLLBACK"));
    other.reset();
    key(VbKey::D0 + 3);
    QApplication::processEvents();
    ASSERT_EQ(current(), kSel);
    EXPECT_EQ(selectionCell(0, QStringLiteral("取引先")), QStringLiteral("山田鉄筋"));
    EXPECT_EQ(msgs.pending(), 0);
}

// What the project selection and the registration tell the clerk to do:
// a restore only for a file gone or damaged, never for one another program
// holds, which is whole.
enum class Unusable { Held, Missing, RandomBytes };

class CustomerDatabaseAdviceTest : public CustomerDatabaseTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(CustomerDatabaseAdviceTest, OnlyAFileGoneOrDamagedIsToBeRestored)
{
    std::unique_ptr<Database> other;
    QString kind = QStringLiteral("ほかのプログラムが使用中");
    switch (GetParam()) {
    case Unusable::Held:
        other = std::make_unique<Database>(kyakuPath(), QStringLiteral("another-program"));
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        break;
    case Unusable::Missing:
        QFile::remove(kyakuPath());
        kind = QStringLiteral("ファイルがありません");
        break;
    case Unusable::RandomBytes:
        writeKyaku(QByteArray(8192, '\x5a'));
        kind = qmv::test::kDamagedWords;
        break;
    }
    const bool restore = GetParam() != Unusable::Held;
    msgs.setOnUnexpected([](const QString&) {});
    start();
    key(VbKey::D0 + 3);
    QApplication::processEvents();
    ASSERT_EQ(current(), kSel);
    typeInto(kSel, QStringLiteral("txtKojNo"), QStringLiteral("1"));
    keyTo(kSel, VbKey::F5);
    QApplication::processEvents();
    ASSERT_TRUE(nav.isLoaded(kReg));
    if (other)
        other->exec(QStringLiteral("ROLLBACK"));
    // The selection's box and the registration's.
    const QStringList boxes = msgs.texts().filter(kCannotOpen);
    ASSERT_GE(boxes.size(), 2) << msgs.texts().join(u'|').toStdString();
    for (const QString& box : boxes) {
        EXPECT_TRUE(box.contains(kind)) << box.toStdString();
        EXPECT_EQ(box.contains(qmv::test::kRestoreWords), restore) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("もう一度開いて下さい"))) << box.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CustomerDatabaseAdviceTest,
                         ::testing::Values(Unusable::Held, Unusable::Missing, Unusable::RandomBytes),
                         [](const ::testing::TestParamInfo<Unusable>& info) {
                             switch (info.param) {
                             case Unusable::Held: return std::string("Held");
                             case Unusable::Missing: return std::string("Missing");
                             case Unusable::RandomBytes: return std::string("RandomBytes");
                             }
                             return std::string("Unusable");
                         });

// A customer save while another program holds a write transaction on the
// file: refused after the busy wait with the file named; what was typed
// stays, and saving again once the file is free stores it.
TEST_F(CustomerDatabaseTest, ASaveRefusedByAnotherProgramsWriteKeepsTheEntries)
{
    start();
    nav.show(kKyk);
    QApplication::processEvents();
    auto* master = qobject_cast<SETKYK*>(nav.form(kKyk));
    ASSERT_NE(master, nullptr);
    typeInto(kKyk, QStringLiteral("txtKykCd"), QStringLiteral("8"));
    keyTo(kKyk, VbKey::Return);
    ASSERT_TRUE(master->inputViewShown());
    typeInto(kKyk, QStringLiteral("txtKykNa"), QStringLiteral("山田鉄筋工業"));

    auto other = std::make_unique<Database>(kyakuPath(), QStringLiteral("another-program"));
    other->exec(QStringLiteral("BEGIN IMMEDIATE"));
    other->exec(QStringLiteral("UPDATE T_取引先 SET TEL1 = ? WHERE 会社コード = ?"), {QStringLiteral("0"), 9});
    msgs.answer(Mb::OK, QStringLiteral("取引先を登録できませんでした。"));
    keyTo(kKyk, VbKey::F9);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_TRUE(msgs.shown().at(0).text.contains(kCannotOpen));
    EXPECT_TRUE(msgs.shown().at(0).text.contains(QStringLiteral("ほかのプログラムが使用中")));
    EXPECT_TRUE(master->inputViewShown());
    EXPECT_EQ(master->control<QLineEdit>(QStringLiteral("txtKykNa"))->text(), QStringLiteral("山田鉄筋工業"));

    other->exec(QStringLiteral("ROLLBACK"));
    other.reset();
    keyTo(kKyk, VbKey::F9);
    EXPECT_FALSE(master->inputViewShown());
    EXPECT_EQ(kyakuDb()->scalar(QStringLiteral("SELECT 会社名 FROM T_取引先 WHERE 会社コード = 8")).toString(),
              QStringLiteral("山田鉄筋工業"));
    EXPECT_EQ(msgs.pending(), 0);
}

} // namespace
} // namespace qmv::zoriri::test
