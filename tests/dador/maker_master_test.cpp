// The maker master: the seeding of slots 1 to 99, register, delete, the
// name's size and the way back to the option menu.

#include "DadorTestSupport.h"

#include "dador/engine/Makers.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/MasterForm.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>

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

// メーカー名 holds 40 characters, full or half width alike. A name brought
// in longer, pasted or handed over by the input method, is refused whole
// with a beep and the limit said, never stored cut to its first 40; one of
// 40 characters of either width is taken and registered whole.
TEST_F(MakerMasterTest, ANameOverFortyCharactersIsRefusedWholeWithTheLimitSaid)
{
    key(VbKey::F10);
    ASSERT_EQ(current(), QStringLiteral("OPTMENU"));
    key(VbKey::D0 + 9);
    ASSERT_EQ(current(), kMaker);
    Form* f = nav.form(kMaker);
    auto* name = f->control<TextBox>(QStringLiteral("txtMakNa"));
    f->activateWindow();
    QApplication::processEvents();
    key(VbKey::D0 + 3);
    key(VbKey::Return);
    QApplication::processEvents();
    ASSERT_EQ(f->focusWidget(), name);
    const auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        key(VbKey::A + ('V' - 'A'), VbKey::CtrlMask);
    };
    const auto commit = [&](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(name, &e);
    };
    const auto message = [&] { return f->control<QLabel>(QStringLiteral("lblMsg"))->text(); };
    const struct {
        const char* what;
        QString name;
        bool pasted;
    } tooLong[] = {
        {"45 half-width pasted", QString(45, QLatin1Char('A')), true},
        {"41 half-width pasted", QString(41, QLatin1Char('A')), true},
        {"41 full-width converted", QString(41, QChar(u'鉄')), false},
    };
    for (const auto& c : tooLong) {
        SCOPED_TRACE(c.what);
        name->clear();
        const int beeps = msgs.beeps();
        c.pasted ? paste(c.name) : commit(c.name);
        EXPECT_EQ(name->text(), QString());
        EXPECT_EQ(msgs.beeps(), beeps + 1);
        EXPECT_EQ(message(), QStringLiteral("メーカー名は４０文字までです。文字数を減らしてください"));
    }
    for (const QString& fits : {QString(40, QLatin1Char('A')), QString(40, QChar(u'鉄'))}) {
        SCOPED_TRACE(fits.left(1).toStdString());
        // Register leaves the keyboard in the number box: slot 3 again.
        if (f->focusWidget() != name) {
            key(VbKey::D0 + 3);
            key(VbKey::Return);
        }
        ASSERT_EQ(f->focusWidget(), name);
        name->clear();
        paste(fits);
        EXPECT_EQ(name->text(), fits);
        // One more character is refused, and the box keeps the name.
        const int beeps = msgs.beeps();
        commit(QStringLiteral("x"));
        EXPECT_EQ(name->text(), fits);
        EXPECT_EQ(msgs.beeps(), beeps + 1);
        key(VbKey::F1);
        EXPECT_EQ(maker(3).toString(), fits);
    }
}

TEST_F(MakerMasterTest, EscReturnsToTheOptionMenu)
{
    open();
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("OPTMENU"));
}

} // namespace
} // namespace qmv::dador::test
