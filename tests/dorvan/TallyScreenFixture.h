#pragma once
// dorvan1 or dorvan2 started on a data folder with a few processing-list
// lines, the report printer recorded: the tally screens are driven from
// their openers by control names and keys.

#include "dorvan/DorvanFixture.h"
#include "dorvan/DorvanForms.h"
#include "dorvan/forms/touroku.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/TallyScreen.h"
#include "shared/reports/ReportTestSupport.h"
#include "support/FormSteps.h"

#include <QLabel>
#include <QPushButton>

namespace qmv::dorvan::test {

using qmv::test::settle;

class DorvanScreenTest : public DorvanDataTest {
protected:
    void SetUp() override
    {
        DorvanDataTest::SetUp();
        // The pinned clock also skips the pause of dorvan2 started with a mode.
        SystemInfo::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200")},
                                       QStringLiteral("Canon LBP"));
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        Printers::setBackendFactory(
            [this](const QString&) { return std::make_unique<qmv::test::ForwardingBackend>(rec, 0, killed); });
    }
    void TearDown() override
    {
        Printers::resetForTests();
        SystemInfo::setFixedNow(QDateTime());
        DorvanDataTest::TearDown();
    }

    // `n` standard bars of a size and length on page 1, row `row`; ウルボン
    // sizes (6 … 16) as class 2.
    void bars(int row, int futosa, double metres, int n, QVariantMap more = {})
    {
        QVariantMap v{{QStringLiteral("行No"), row},     {QStringLiteral("頁"), 1},
                      {QStringLiteral("行"), row},       {QStringLiteral("太さ"), futosa},
                      {QStringLiteral("伸定尺"), metres}, {QStringLiteral("伸総計"), n},
                      {QStringLiteral("伸切寸"), static_cast<int>(metres * 1000)},
                      {QStringLiteral("合計"), n},       {QStringLiteral("本数"), n},
                      {QStringLiteral("ヶ所"), 1},       {QStringLiteral("形状No"), 1},
                      {QStringLiteral("予備2"), futosa < 10 || futosa == 11 || futosa == 12 ? 2 : 1}};
        for (auto it = more.constBegin(); it != more.constEnd(); ++it)
            v[it.key()] = it.value();
        addRow(v);
    }

    // Starts the program on its first form; the start's own boxes (grade
    // names of the fresh master) are let through, every later box must be
    // scripted.
    void start(DorvanProfile profile = DorvanProfile::dorvan1(), const QString& arguments = QString())
    {
        genba.reset();
        app.profile = profile;
        msgs.setOnUnexpected([](const QString&) {});
        registerDorvanForms(nav, app, arguments);
        nav.show(profile.startForm);
        settle();
        msgs.clear();
        msgs.setOnUnexpected([](const QString& text) { ADD_FAILURE() << "unscripted box: " << text.toStdString(); });
    }
    // dorvan2 started on its registered names: the first name picked with
    // a click, then a key of the name screen (F1 集計, F3 形状別).
    void startOnTheFirstName(int vbKey)
    {
        start(DorvanProfile::dorvan2());
        Form* names = nav.form(QStringLiteral("touroku"));
        ASSERT_NE(names, nullptr);
        names->control<DataGrid>(QStringLiteral("tourokumei"))->clickCell(0, 1);
        names->sendKey(vbKey);
        settle();
    }
    shared::TallyScreen* screen(const char* name = "JS") const
    {
        return qobject_cast<shared::TallyScreen*>(nav.form(QString::fromLatin1(name)));
    }
    template <typename T = QWidget> T* c(const char* control, const char* form = "JS") const
    {
        return screen(form)->control<T>(QString::fromLatin1(control));
    }
    bool shows(const char* control, const char* form = "JS") const
    {
        return c(control, form)->isVisibleTo(screen(form));
    }
    void key(int vbKey, const char* form = "JS") { screen(form)->sendKey(vbKey); settle(); }
    void typeInto(const char* box, const QString& text, const char* form = "JS")
    {
        TextBox* b = c<TextBox>(box, form);
        b->setFocus();
        b->setText(text);
        key(VbKey::Return, form);
    }
    // Opens the print panel with `opener` and accepts today's date.
    void armDate(const char* opener, const char* form = "JS")
    {
        c<QPushButton>(opener, form)->click();
        settle();
        key(VbKey::Return, form);
        key(VbKey::Return, form);
        key(VbKey::Return, form);
    }
    bool printed(const QString& text) const { return !rec.textsContaining(text).isEmpty(); }

    RecordingBackend rec;
    int killed = 0;
    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    DorvanApp app;
    Navigator nav;
};

} // namespace qmv::dorvan::test
