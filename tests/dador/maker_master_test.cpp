// The maker master: the seeding of slots 1 to 99, register, delete, the
// name's size and the way back to the option menu.

#include "DadorTestSupport.h"

#include "dador/engine/Makers.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/MasterForm.h"

namespace qmv::dador::test {
namespace {

const QString kMaker = QStringLiteral("SETMAKER");

class MakerMasterTest : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        start();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    }
    std::shared_ptr<Database> torvel() { return DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel)); }
    int count() { return torvel()->scalar(QStringLiteral("SELECT COUNT(*) FROM メーカー名テーブル")).toInt(); }
    QVariant maker(int n)
    {
        return torvel()->scalar(QStringLiteral("SELECT メーカー名 FROM メーカー名テーブル WHERE メーカーNo = ?"), {n});
    }
    zoriri::MasterForm* open()
    {
        nav.hide(QStringLiteral("SUBMENU"));
        nav.show(kMaker);
        return static_cast<zoriri::MasterForm*>(nav.form(kMaker));
    }
    void fill(zoriri::MasterForm* f, const QString& no, const QString& name)
    {
        f->control<TextBox>(QStringLiteral("txtMakNo"))->setText(no);
        f->control<TextBox>(QStringLiteral("txtMakNa"))->setText(name);
    }
};

TEST_F(MakerMasterTest, SeedsTheMissingSlotsOnceAndStaysOpen)
{
    torvel()->exec(QStringLiteral("DELETE FROM メーカー名テーブル"));
    torvel()->exec(QStringLiteral("INSERT INTO メーカー名テーブル (メーカーNo, メーカー名) VALUES (5, ?)"), {QStringLiteral("東鉄")});
    auto* f = open();
    EXPECT_EQ(current(), kMaker);
    EXPECT_EQ(count(), 99);
    // Slot 5 kept its name and no number came twice.
    EXPECT_EQ(maker(5).toString(), QStringLiteral("東鉄"));
    EXPECT_EQ(torvel()->scalar(QStringLiteral("SELECT COUNT(DISTINCT メーカーNo) FROM メーカー名テーブル")).toInt(), 99);
    EXPECT_EQ(seedMakers(*torvel()), 0);
    ASSERT_NE(f, nullptr);
}

TEST_F(MakerMasterTest, RegistersAndDeletesButNeverSlotZero)
{
    auto* f = open();
    fill(f, QStringLiteral("3"), QStringLiteral(" 森製鋼 "));
    f->registerName();
    EXPECT_EQ(maker(3).toString(), QStringLiteral("森製鋼"));
    fill(f, QStringLiteral("0"), QStringLiteral("零"));
    f->registerName();
    EXPECT_TRUE(maker(0).isNull());
    EXPECT_EQ(count(), 99);
    fill(f, QStringLiteral("3"), QString());
    f->deleteName();
    EXPECT_EQ(maker(3).toString(), QStringLiteral(" "));
}

TEST_F(MakerMasterTest, TheNameTakesAtMostFortyCharacters)
{
    auto* f = open();
    auto* name = f->control<TextBox>(QStringLiteral("txtMakNa"));
    name->setText(QString(50, QChar(u'鉄')));
    EXPECT_EQ(name->text().size(), 40);
}

TEST_F(MakerMasterTest, EscReturnsToTheOptionMenu)
{
    open();
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
}

} // namespace
} // namespace qmv::dador::test
