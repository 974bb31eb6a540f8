// The settings screens writing the master database while another program
// holds it or while it cannot be written: one box saying what did not happen,
// naming the file, whether it is in use or read-only and what to do; the
// driver's own words go to the day log.

#include "SettingsFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "support/FileProblemAsserts.h"
#include "support/HeldDatabase.h"
#include "support/Unprivileged.h"
#include "zoriri/forms/MasterForm.h"
#include "zoriri/forms/SETOTHER.h"

#include <gtest/gtest.h>

#include <functional>

namespace qmv::zoriri::test {

// Declared ahead because SettingsCase names this class in its function types, while the class
// itself takes SettingsCase as its test parameter.
class SettingsFileProblems;

namespace {

const QString kOther = QStringLiteral("SETOTHER");
const QString kMeisy = QStringLiteral("SETMEISY");

enum class Problem { Held, ReadOnly };


// Opening and writing are separate steps so that the test can take hold of the database between
// them.
struct SettingsCase {
    const char* name;
    const char* lead;  // what the box says did not happen
    std::function<void(SettingsFileProblems&)> open;
    std::function<void(SettingsFileProblems&)> write;
};

} // namespace

class SettingsFileProblems : public SettingsTest,
                             public ::testing::WithParamInterface<std::tuple<SettingsCase, Problem>> {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ZoririApp* a = &app;
        nav.registerForm(kOther, [a](Navigator& n) -> Form* { return new SETOTHER(n, *a); });
        registerMasterForms(nav, app);
        // Boxes that were not announced are let through without failing, since the test itself
        // counts them and examines their text.
        msgs.setOnUnexpected([](const QString&) {});
    }

public:
    // These steps are public because the parameter lambdas at the end call them from outside the
    // class; the inherited helpers they use could not be called from there.
    void openOther() { show(kOther); }
    void writeGrade()
    {
        setText(kOther, QStringLiteral("txtSD1"), QStringLiteral("NEW"));
        click(kOther, QStringLiteral("btnSD"));
    }
    void openNames() { show(kMeisy); }
    void writeName()
    {
        // The number is confirmed with Return before the name is filled in, and F1 then saves.
        enterText(kMeisy, QStringLiteral("txtMeisyoNo"), QStringLiteral("4"));
        key(kMeisy, VbKey::Return);
        setText(kMeisy, QStringLiteral("txtMeisyoNa"), QStringLiteral("x"));
        key(kMeisy, VbKey::F1);
    }
    // The master opened afresh from a file that cannot be written.
    void reopenMasterReadOnly()
    {
        // The session's handle and the registry's connections go first. A connection opened while
        // the file was writable could go on writing after the change of permissions.
        app.session.dbTorvel.reset();
        DatabaseRegistry::closeAll();
        qmv::test::setReadOnly(DataRoot::resolve(QString::fromLatin1(schema::kTorvel)), true);
        app.session.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
    }
};

TEST_P(SettingsFileProblems, OneBoxNamesTheMasterAndTheDayLogHasTheDriversWords)
{
    const auto& [c, problem] = GetParam();
    // A privileged user can write to a read-only file, and then the failure this case needs would
    // not occur.
    if (problem == Problem::ReadOnly)
        QMV_RUN_UNPRIVILEGED();
    const QString masterFile = QStringLiteral("TORVEL.MDB");
    const QString before = app.session.SDMei[1];
    if (problem == Problem::ReadOnly) {
        reopenMasterReadOnly();
        c.open(*this);
        c.write(*this);
        // The file is made writable again before the checks, since a failing ASSERT leaves the
        // test at once.
        qmv::test::setReadOnly(DataRoot::resolve(QString::fromLatin1(schema::kTorvel)), false);
    } else {
        c.open(*this);
        // The hold starts after the form has opened, so only the write meets it, and it ends with
        // this block.
        qmv::test::HeldDatabase held(torvel());
        c.write(*this);
    }
    // This has to be an ASSERT: front() on an empty list is undefined.
    ASSERT_EQ(msgs.texts().size(), 1) << msgs.texts().join(u'|').toStdString();
    const QString box = msgs.texts().front();
    EXPECT_TRUE(box.startsWith(QString::fromUtf8(c.lead))) << box.toStdString();
    EXPECT_TRUE(qmv::test::isFileProblemBox(
        box, masterFile, problem == Problem::Held ? qmv::test::kHeldWords : qmv::test::kReadOnlyWords));
    const QString log = qmv::test::failureDayLog();
    // The driver's wording is expected in the log, while the box describes the problem in words
    // for the user.
    EXPECT_TRUE(log.contains(problem == Problem::Held ? QStringLiteral("database is locked") : QStringLiteral("readonly")))
        << log.toStdString();
    EXPECT_EQ(app.session.SDMei[1], before);
}

// Two screens times two problems give four tests.
INSTANTIATE_TEST_SUITE_P(
    Screens, SettingsFileProblems,
    ::testing::Combine(
        ::testing::Values(
            SettingsCase{"GradeNames", "ＳＤ名を登録できませんでした。",
                         [](SettingsFileProblems& t) { t.openOther(); }, [](SettingsFileProblems& t) { t.writeGrade(); }},
            SettingsCase{"MasterNames", "マスタを更新できませんでした。何も登録されていません。",
                         [](SettingsFileProblems& t) { t.openNames(); }, [](SettingsFileProblems& t) { t.writeName(); }}),
        ::testing::Values(Problem::Held, Problem::ReadOnly)),
    [](const ::testing::TestParamInfo<std::tuple<SettingsCase, Problem>>& info) {
        // Yields names such as GradeNamesHeld. Test names must be unique and may not contain
        // blanks. The first part is made a std::string because two plain literals cannot be joined
        // with +.
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) == Problem::Held ? "Held" : "ReadOnly");
    });

} // namespace qmv::zoriri::test
