#pragma once
// What the tag print form tests share: the scripted message boxes, the
// recorded processes, the navigator, the layout and machine-filter answers
// the form's context carries, the project with its processing table, and
// the form's controls by name.

#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/tags/TagForms.h"
#include "shared/reports/ReportTestSupport.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagDataFile.h"

#include <gtest/gtest.h>

namespace qmv::test {

class TagFormTest : public ReportTest {
protected:
    explicit TagFormTest(QString formName) : m_formName(std::move(formName)) {}

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    Navigator nav;
    int32_t kind = 31;  // the layout the layout question answers
    int16_t machineFilter = 0;
    shared::forms::TagFormContext tag{s};

    // Project `no` chosen (its database "GENBAnnn.MDB", named "中央ビル"), with
    // the customer database made; returns the project database, its
    // processing table empty, for the test to fill.
    std::shared_ptr<Database> makeProject(int no)
    {
        s.SentakuDBMei = QStringLiteral("GENBA%1.MDB").arg(no, 3, 10, QLatin1Char('0'));
        s.CurKojNo = no;
        s.CurKojNa = "中央ビル";
        s.dbTorvel = makeDb(schema::kTorvel, schema::torvelTables());
        return makeDb(genbaPath(), schema::genbaTables());
    }
    // The layout question answered with `kind`, the machine filter kept here,
    // no form to return to and nothing to do when the last form closes.
    void wireContext()
    {
        tag.chooseLayout = [this](const shared::forms::TagFormContext::LayoutAnswer& answer) { answer(kind); };
        tag.jidoukiFilter = &machineFilter;
        tag.returnForm.clear();
        nav.setOnAllClosed([] {});
    }
    void TearDown() override
    {
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join("\n").toStdString();
        ReportTest::TearDown();
    }

    QString genbaPath() const { return QStringLiteral("\\QMV\\DATA\\") + s.SentakuDBMei; }
    // The tag data template there, the tag printer installed and the free
    // layout asked for: the forms hand their rows over instead of printing.
    void useTheTagPrinter()
    {
        auto t = makeDb(schema::kEfuKakouTemplate, schema::efuKakouTables());
        t.reset();
        DatabaseRegistry::release(schema::kEfuKakouTemplate);
        runner.setInstalled(shared::tags::kTagPrinterProgram);
        tag.efuHouhou = 1;
    }
    // Types a range into the four boxes, each ended by Enter, as the user does.
    void fill(const std::array<const char*, 4>& names, const std::array<QString, 4>& values)
    {
        for (size_t i = 0; i < 4; ++i) {
            box(names[i])->setText(values[i]);
            box(names[i])->setFocus();
            if (i < 3)
                form()->sendKey(VbKey::Return);
        }
        form()->sendKey(VbKey::Return);
    }
    Form* form() const { return nav.form(m_formName); }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    bool shown(const char* name) const { return !form()->control<QWidget>(QString::fromLatin1(name))->isHidden(); }
    // The 行No of the rows marked printed, in order.
    QList<int> markedGyo()
    {
        auto db = DatabaseRegistry::open(genbaPath());
        QList<int> out;
        for (const auto& r : db->rows("SELECT 行No FROM 加工テーブル WHERE エフ印刷指示F = '済' ORDER BY 行No"))
            out << r.value("行No").toInt();
        return out;
    }

private:
    QString m_formName;
};

} // namespace qmv::test
