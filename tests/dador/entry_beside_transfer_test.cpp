// Two Dadors on one data folder: one has the processing list open in its
// entry with a correction typed and not yet stored, the other transfers the
// list to stock. Whichever comes first keeps the other out and says so, and
// what is posted is what the list holds when the transfer runs: the day's
// entry, the stock issue and the stock movement, read back here, agree with
// the lines as stored, each stamped with the transfer.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "shared/tally/Transfer.h"
#include "shared/tally/WeightTable.h"
#include "support/Children.h"
#include "support/DadorStoreWays.h"
#include "support/FormSteps.h"
#include "support/KilledWrites.h"
#include "support/WindowActivation.h"
#include "support/WindowKeys.h"

#include <functional>
#include <memory>
#include <unistd.h>

namespace qmv::dador::test {
namespace {

using qmv::test::StoreCase;
using shared::list::ListLine;
using shared::list::ListRepository;

const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");
constexpr int kTarget = 23;

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(kGenba);
}

// The other program: a child that runs `first`, says so, runs `then` when
// told to, says so again, and ends when the test lets it go (or ends).
class OtherProgram {
public:
    OtherProgram(const std::function<void()>& first, const std::function<void()>& then)
    {
        const pid_t child = qmv::test::forkProgram();
        if (child == 0) {
            m_said.closeRead();
            m_told.closeWrite();
            say(first);
            char c = 0;
            if (::read(m_told.read, &c, 1) != 1)
                _exit(0);
            say(then);
            while (::read(m_told.read, &c, 1) > 0) {
            }
            _exit(0);
        }
        m_said.closeWrite();
        m_told.closeRead();
        if (child > 0)
            m_child = std::make_unique<qmv::test::HeldChild>(child, m_told, "the other Dador");
    }
    // Waits for the child's word on its step: true when it did it.
    bool done(const char* what)
    {
        char c = 0;
        return m_child && qmv::test::readFromChild(m_said.read, c, what) && c == 'y';
    }
    void goOn()
    {
        const char c = 'g';
        ASSERT_EQ(::write(m_told.write, &c, 1), 1);
    }

private:
    void say(const std::function<void()>& step)
    {
        bool ok = true;
        try {
            step();
            ok = !::testing::Test::HasFailure();
        } catch (...) {
            ok = false;
        }
        const char c = ok ? 'y' : 'n';
        if (::write(m_said.write, &c, 1) != 1)
            _exit(1);
    }
    qmv::test::Pipe m_said, m_told;
    std::unique_ptr<qmv::test::HeldChild> m_child; // goes first: lets the child end
};

class EntryBesideTransfer : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        DatabaseRegistry::open(QString::fromLatin1(schema::kZorez))
            ->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '在庫工事', 加工場コード = 2 WHERE 工事No = ?"),
                   {kTarget});
        runner.setInstalled(kStockProgram);
        qmv::test::answerShapeWindow(nav, app.shared.entryContext(), shapeAnswer);
        start();
    }
    qmv::test::EntryToStore entryToStore()
    {
        qmv::test::DadorEntryHooks h;
        h.openOnList = [this](const std::vector<ListLine>& lines) {
            qmv::test::storeTheList(*genba(), lines);
            ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
            key(VbKey::F1);
            settle();
        };
        h.entry = [this] { return qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR"))); };
        h.answer = &shapeAnswer;
        h.msgs = &msgs;
        h.lines = [] { return ListRepository(*genba()).lines(); };
        h.settle = [this] { settle(); };
        return qmv::test::dadorEntryToStore(h);
    }
    void settle() { qmv::test::settle(shownLast); }
    // The last line's count (本数 2 of 3 places) clicked in editing, 7 typed
    // and ↓ pressed, where no line follows: the correction is in hand.
    static StoreCase lastLineCount()
    {
        for (StoreCase c : qmv::test::dadorStoreCases())
            if (QString::fromUtf8(c.name) == QLatin1String("Count")) {
                c.gyoNo = 3;
                return c;
            }
        return {};
    }
    void typeTheCorrection(const qmv::test::EntryToStore& e)
    {
        e.open(lastLineCount());
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        qmv::test::typeToTheEntry(e, QStringLiteral("7"));
        qmv::test::keyToTheEntry(e, VbKey::Down);
    }
    // The entry ended by its window's close, which stores what is typed.
    void closeTheEntry(const qmv::test::EntryToStore& e)
    {
        if (Form* form = e.form()) {
            qmv::test::closeThroughWindowSystem(form);
            e.settle();
        }
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    }
    // The transfer menu from the start form.
    void openTheMenu()
    {
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        key(VbKey::F4);
        ASSERT_EQ(current(), QStringLiteral("TNSOMENU"));
    }
    // The transfer screen from the start form (or the transfer menu), its
    // header typed.
    void openTheTransfer()
    {
        if (current() != QStringLiteral("TNSOMENU"))
            openTheMenu();
        ASSERT_EQ(current(), QStringLiteral("TNSOMENU"));
        key(VbKey::F1);
        ASSERT_EQ(current(), QStringLiteral("TNSO"));
        const std::pair<const char*, const char*> header[] = {
            {"txtYear", "2024"}, {"txtMonth", "5"}, {"txtDay", "3"}, {"txtKojNo", "23"}, {"txtKoba", "2"}};
        for (const auto& [box, text] : header) {
            nav.current()->control<QWidget>(QString::fromLatin1(box))->setFocus();
            setText(QString::fromLatin1(box), QString::fromLatin1(text));
        }
    }
    QString weightShown(int diameterRow) const
    {
        auto* g = nav.current()->control<DataGrid>(QStringLiteral("dbgJS"));
        return g ? g->cellText(diameterRow, 1) : QString();
    }
    // What every report reads for D13, and what the list holds.
    struct Figures {
        qint64 dailyWeight = 0;
        int issued = 0, moved = 0, listBars = 0, stamped = 0, lines = 0;
    };
    static Figures figuresOfD13()
    {
        Figures f;
        f.dailyWeight =
            DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
                ->scalar("SELECT IFNULL(SUM(重量), 0) FROM T_日報月報 WHERE 太さ = 13 AND 工事No = ?", {kTarget})
                .toLongLong();
        auto zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
        f.issued =
            zorez->scalar("SELECT IFNULL(SUM(本数), 0) FROM T_出庫 WHERE 太さ = 13 AND 工事No = ?", {kTarget}).toInt();
        f.moved = zorez->scalar("SELECT IFNULL(SUM(総出庫本数), 0) FROM T_トータル WHERE 太さ = 13").toInt();
        f.listBars = genba()->scalar("SELECT SUM(伸総計) FROM 加工テーブル WHERE 太さ = 13").toInt();
        f.stamped = genba()
                        ->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 = '2024/05/03' AND 頁行 LIKE '%済'")
                        .toInt();
        f.lines = genba()->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt();
        return f;
    }
    static QString lastLine()
    {
        return genba()
            ->scalar("SELECT 本数 || '/' || 合計 || '/' || IFNULL(転日付, '-') FROM 加工テーブル WHERE 行No = 3")
            .toString();
    }

    // The other Dador's transfer of three stored lines, begun as the
    // transfer screen's F1 begins it (the list held before its lines are
    // read) and paused `at` until the test resumes it.
    enum class Pause {
        BeforeTheLines,
        // Inside the commit, every stamp written, the list's file locked
        // alone as a commit whose stamps outgrow its memory locks it.
        InsideTheCommit,
    };
    std::unique_ptr<OtherProgram> pausedTransfer(Pause at)
    {
        std::vector<ListLine> lines;
        for (int n = 1; n <= 3; ++n)
            lines.push_back(qmv::test::entryFixtureLine(n));
        qmv::test::storeTheList(*genba(), lines);
        const auto wait = [this] {
            const char c = 'p';
            (void)!::write(m_paused.write, &c, 1);
            char r = 0;
            (void)!::read(m_resume.read, &r, 1);
        };
        auto program = std::make_unique<OtherProgram>(
            [this, at, wait] {
                Session& s = app.shared.session;
                if (!s.dbGenba)
                    s.dbGenba = genba();
                s.CurKojNa = QStringLiteral("北棟");
                const auto hold = shared::holdCurrentList(s, shared::StampingStep::Transfer);
                ASSERT_TRUE(hold->held()) << hold->refusal().toStdString();
                if (at == Pause::BeforeTheLines)
                    wait();
                auto plan = shared::tally::Do_Tenso(s, kTarget, 2, QStringLiteral("2024/5/3"), {});
                ASSERT_TRUE(plan.ok()) << plan.message.toStdString();
                shared::tally::CommitOptions options;
                if (at == Pause::InsideTheCommit) {
                    s.dbGenba->scalar(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
                    const qint64 version = s.dbGenba->scalar(QStringLiteral("PRAGMA user_version")).toLongLong();
                    s.dbGenba->scalar(QStringLiteral("PRAGMA user_version = %1").arg(version));
                    options.beforeStep = [wait](shared::tally::TransferStep step) {
                        if (step == shared::tally::TransferStep::Commit)
                            wait();
                    };
                }
                const auto out = shared::tally::commitTransfer(*hold, s, *plan.value, {}, options);
                ASSERT_TRUE(out.committed) << out.message.toStdString();
                if (at == Pause::InsideTheCommit) {
                    s.dbGenba->scalar(QStringLiteral("PRAGMA locking_mode = NORMAL"));
                    s.dbGenba->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル"));
                }
            },
            [] {});
        char c = 0;
        EXPECT_TRUE(qmv::test::readFromChild(m_paused.read, c, "the other Dador's transfer"));
        return program;
    }
    void resumeTheTransfer()
    {
        const char r = 'r';
        ASSERT_EQ(::write(m_resume.write, &r, 1), 1);
    }
    // The transfer's refusal of an entry.
    static QString transferRefusal()
    {
        return QStringLiteral(
            "工事データベース GENBA001.MDB は、ほかのプログラムがいま在庫転送をしているので、入力画面を開けません。");
    }

    qmv::test::ShapeAnswer shapeAnswer;
    qmv::test::LastShownWindow shownLast{nav};
    qmv::test::Pipe m_paused, m_resume;
};

// The entry first: the transfer refuses at its first step, naming the
// project, before its screen opens, and posts nothing; once the entry has
// stored the correction and ended, the transfer plans and posts the list as
// it is stored, 本数 7 included.
TEST_F(EntryBesideTransfer, AnOpenEntryKeepsTheTransferOutUntilItsCorrectionIsStored)
{
    QMV_SKIP_UNLESS_FORKABLE();
    qmv::test::EntryToStore e = entryToStore();
    OtherProgram entry([&] { typeTheCorrection(e); }, [&] { closeTheEntry(e); });
    ASSERT_TRUE(entry.done("the correction typed in the other Dador's entry"));
    // Typed, not stored: the list still holds 本数 2 on the last line.
    EXPECT_EQ(lastLine(), QStringLiteral("2/6/-"));

    openTheMenu();
    msgs.answer(Mb::OK, QStringLiteral("工事[ 北棟 ]（GENBA001.MDB） は、いま入力中です。\r"
                                       "入力を終了してから、もう一度在庫転送して下さい。"));
    key(VbKey::F1);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    Figures f = figuresOfD13();
    EXPECT_EQ(f.stamped, 0);
    EXPECT_EQ(f.issued, 0);
    EXPECT_EQ(f.dailyWeight, 0);

    entry.goOn();
    ASSERT_TRUE(entry.done("the other Dador's entry closed"));
    EXPECT_EQ(lastLine(), QStringLiteral("7/21/-"));
    openTheTransfer();
    const QString shown = weightShown(1);
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    f = figuresOfD13();
    EXPECT_EQ(f.stamped, f.lines);
    EXPECT_EQ(f.issued, f.listBars);
    EXPECT_EQ(f.moved, f.listBars);
    EXPECT_EQ(shared::tally::WeightTable::weightText(vb::Currency::fromRaw(f.dailyWeight)), shown);
    EXPECT_EQ(lastLine(), QStringLiteral("7/21/2024/05/03"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The transfer first, still running in the other Dador (the list held, its
// lines not yet read): the entry does not open, naming the transfer; once the
// transfer has ended it opens on the lines as posted.
TEST_F(EntryBesideTransfer, ARunningTransferKeepsTheEntryOutUntilItHasPosted)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const auto transfer = pausedTransfer(Pause::BeforeTheLines);
    ASSERT_FALSE(::testing::Test::HasFailure());
    msgs.answer(Mb::OK, transferRefusal());
    key(VbKey::F1);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    resumeTheTransfer();
    ASSERT_TRUE(transfer->done("the other Dador's transfer"));

    // Posted as the list stood, every line stamped.
    const Figures f = figuresOfD13();
    EXPECT_EQ(f.stamped, f.lines);
    EXPECT_EQ(f.issued, f.listBars);
    EXPECT_EQ(f.moved, f.listBars);
    EXPECT_GT(f.dailyWeight, 0);
    key(VbKey::F1);
    settle();
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The transfer in the other Dador inside its commit, the list's file locked
// alone as a long list's commit locks it: the entry is refused at once,
// naming the transfer, and reads nothing of the file (a read would wait for
// the commit and then fail); once the commit is over it opens on the lines
// as posted.
TEST_F(EntryBesideTransfer, AnEntryOpenedWhileATransferCommitsIsRefusedAtOnce)
{
    QMV_SKIP_UNLESS_FORKABLE();
    const auto transfer = pausedTransfer(Pause::InsideTheCommit);
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The commit ends while the refusal is up: the menu the entry goes back
    // to finds the list free.
    msgs.answerOnScreen(
        [&](QWidget* box) {
            resumeTheTransfer();
            ASSERT_TRUE(transfer->done("the other Dador's transfer"));
            ASSERT_TRUE(qmv::test::waitActive(box));
            ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Return));
        },
        transferRefusal());
    key(VbKey::F1);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(msgs.pending(), 0);

    const Figures f = figuresOfD13();
    EXPECT_EQ(f.stamped, f.lines);
    EXPECT_EQ(f.issued, f.listBars);
    key(VbKey::F1);
    settle();
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::dador::test

namespace qmv::dador::test {
namespace {

// One Dador: its own entry, once ended, holds the list no more, so the
// transfer it goes on to posts the correction stored at its close.
TEST_F(EntryBesideTransfer, TheSameDadorTransfersOnceItsEntryHasEnded)
{
    qmv::test::EntryToStore e = entryToStore();
    typeTheCorrection(e);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closeTheEntry(e);
    ASSERT_EQ(lastLine(), QStringLiteral("7/21/-"));
    settle();
    openTheTransfer();
    const QString shown = weightShown(1);
    msgs.answer(Mb::OK, QStringLiteral("転送終了"));
    key(VbKey::F1);
    const Figures f = figuresOfD13();
    EXPECT_EQ(f.stamped, f.lines);
    EXPECT_EQ(f.issued, f.listBars);
    EXPECT_EQ(shared::tally::WeightTable::weightText(vb::Currency::fromRaw(f.dailyWeight)), shown);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::dador::test
