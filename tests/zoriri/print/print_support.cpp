#include "PrintFormFixture.h"

#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/PrintProgress.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"
#include "support/EntryTesting.h"
#include "support/ListLines.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace qmv::zoriri::test {

namespace {
std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}
} // namespace

PRTKAKOU::SheetPrinter SheetRecorder::printer()
{
    // The lambda keeps `this`, so the recorder must outlive the form that holds it. It reads
    // pages, failure and outcome when a print runs, so a test may change them between prints.
    return [this](Session&, const shared::reports::SheetChoice& c, const shared::reports::SheetSettings& s,
                  const shared::reports::PageProgress& progress) {
        Call call{c, s, {}};
        for (int p = 1; p <= pages; ++p) {
            progress(p);
            // Stays empty when no progress window is visible, so progressSeen still gets one entry
            // per page: with pages = 2 and the window up, "印刷|1" then "印刷|2".
            QString seen;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<shared::PRINTDLG*>(w); dlg && dlg->isVisible())
                    seen = dlg->windowTitle() + QLatin1Char('|') + dlg->findChild<QLabel*>(QStringLiteral("lblPage"))->text();
            call.progressSeen << seen;
        }
        // Stored before the throw, so a print that fails is recorded too.
        calls.push_back(call);
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        return outcome;
    };
}

void PrintFormTest::SetUp()
{
    makeDataFolder();
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
    // Opened once so the start-time upgrade has added the list's columns.
    start();
    addShapes({1});
}

void PrintFormTest::addLines(int n)
{
    shared::list::ListRepository repo(*genba());
    // Numbered from 1; with 20 rows to a page, addLines(45) ends at page 3 row 5.
    for (int i = 1; i <= n; ++i)
        repo.insert(qmv::test::entryFixtureLine(i));
}

shared::list::ListLine PrintFormTest::line(int gyoNo) const
{
    return qmv::test::storedLine(*genba(), gyoNo);
}

void PrintFormTest::updateLine(int gyoNo, const QString& column, const QVariant& value)
{
    qmv::test::updateLine(*genba(), gyoNo, column, value);
}

void PrintFormTest::setZavuv(const QString& section, const QString& key, const QString& value)
{
    Ini::WritePrivateProfileString(section, key, value, QString::fromLatin1(schema::kZavuvIni));
}

void PrintFormTest::addShapes(std::initializer_list<int> codes)
{
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    for (int code : codes) {
        // Clearing the code first lets a repeated call replace its two rows instead of doubling
        // them.
        torvel->exec(QStringLiteral("DELETE FROM 形状テーブル WHERE 形状コード = ?"), {code});
        torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, 1, ?)"),
                     {code, QStringLiteral(" LINE  0,2000,8000,2000,0,")});
        torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, 2, ?)"),
                     {code, QStringLiteral(" SIZE  1,3000,2500")});
    }
}

void PrintFormTest::openPrint()
{
    nav.hide(current());
    nav.show(QStringLiteral("SUBMENU"));
    key(VbKey::F2);
    // A failed ASSERT leaves only this function, before form() could give null to the next line.
    ASSERT_EQ(current(), QStringLiteral("PRTKAKOU"));
    // Must come before any print key, or the form's own printer would run.
    form()->setSheetPrinter(sheets.printer());
    settle();
}

PRTKAKOU* PrintFormTest::form() const
{
    return qobject_cast<PRTKAKOU*>(nav.form(QStringLiteral("PRTKAKOU")));
}

QWidget* PrintFormTest::focused() const
{
    return qmv::test::focusedIn(form());
}

TextBox* PrintFormTest::box(const char* name) const
{
    return form()->control<TextBox>(QString::fromLatin1(name));
}

void PrintFormTest::type(const char* boxName, const QString& text)
{
    TextBox* b = box(boxName);
    b->setFocus();
    // Sends real key events, so the box's key filtering applies, unlike the setText in fillRange.
    QTest::keyClicks(b, text);
}

void PrintFormTest::fillRange(const QString& sp, const QString& sg, const QString& ep, const QString& eg)
{
    box("txtStartPage")->setText(sp);
    box("txtStartGyo")->setText(sg);
    box("txtEndPage")->setText(ep);
    box("txtEndGyo")->setText(eg);
}

QStringList PrintFormTest::boxTexts() const
{
    // Same order as fillRange's arguments, so the two compare directly.
    return {box("txtStartPage")->text(), box("txtStartGyo")->text(), box("txtEndPage")->text(),
            box("txtEndGyo")->text()};
}

} // namespace qmv::zoriri::test
