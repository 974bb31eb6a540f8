// dorvan1's floor screen around its runs and prints: the wait label of the
// re-runs, the print dispatch and dorvan's floor layouts through the
// recording backend.

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanMain.h"
#include "dorvan/forms/FloorTallies.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/KAIJS.h"

#include <QLabel>
#include <QPushButton>

namespace qmv::dorvan::test {
namespace {

class DorvanFloorPrints : public DorvanDataTest {
protected:
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                              QStringLiteral("0"));
        app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        app.session.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        registerDorvanForms(nav, app, QString());
    }
    void TearDown() override
    {
        nav.endProgram();
        app.session = Session();
        DorvanDataTest::TearDown();
    }
    // `bars` D10 3.5 m standard bars on a floor and member.
    void bar(int line, int floor, int member, int bars, QVariant shape = 1)
    {
        addRow({{QStringLiteral("行No"), line}, {QStringLiteral("頁"), 1}, {QStringLiteral("行"), line},
                {QStringLiteral("太さ"), 10}, {QStringLiteral("伸定尺"), 3.5}, {QStringLiteral("伸総計"), bars},
                {QStringLiteral("伸切寸"), 3500}, {QStringLiteral("合計"), bars}, {QStringLiteral("本数"), bars},
                {QStringLiteral("ヶ所"), 1}, {QStringLiteral("部位"), member}, {QStringLiteral("階"), floor},
                {QStringLiteral("形状No"), shape}, {QStringLiteral("伸本定"), 1}, {QStringLiteral("予備3"), 1}});
    }
    Form* current() const { return nav.current(); }
    TextBox* box(const char* name) const { return current()->control<TextBox>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const
    {
        return current()->control<QPushButton>(QString::fromLatin1(name));
    }
    void run(const QString& start, const QString& end)
    {
        box("txtStartKai")->setText(start);
        box("txtEndKai")->setText(end);
        current()->sendKey(VbKey::F1);
    }

    ScriptedMessages msgs;
    DorvanApp app;
    Navigator nav;
};

TEST_F(DorvanFloorPrints, ReRunsShowTheWaitLabelWithTheCommandsOff)
{
    bar(1, 1, 1, 25, 87);
    bar(2, 1, 1, 50);
    // The screen again, noting what shows while each run reads its rows.
    struct Seen {
        bool wait = false;
        bool exit = false;
    };
    std::vector<Seen> seen;
    shared::FloorTallyContext c = dorvanFloorTallyContext(app, false);
    const auto configure = c.configure;
    c.configure = [&, configure](shared::tally::FloorTallyRequest& rq) {
        configure(rq);
        Form* f = nav.form(QStringLiteral("KAIJS"));
        seen.push_back({f->control<QLabel>(QStringLiteral("Label10"))->isVisible(),
                        f->control<QPushButton>(QStringLiteral("cmdExit"))->isEnabled()});
    };
    nav.registerForm(QStringLiteral("KAIJS"), [c](Navigator& n) -> Form* { return new shared::KAIJS(n, c); });
    nav.show(QStringLiteral("KAIJS"));
    auto* wait = current()->control<QLabel>(QStringLiteral("Label10"));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->text(), QStringLiteral("計算中！！"));
    EXPECT_FALSE(wait->isVisible());

    // The run of the range panel shows no wait label.
    run(QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].wait);
    // The hoop option's re-run does, with the commands off; afterwards both
    // are as before.
    button("cmdHoop")->click();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].wait);
    EXPECT_FALSE(seen[1].exit);
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(button("cmdExit")->isEnabled());
    EXPECT_TRUE(button("cmdHoop")->isEnabled());
}

} // namespace
} // namespace qmv::dorvan::test
