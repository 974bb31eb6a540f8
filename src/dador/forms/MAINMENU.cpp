#include "dador/forms/MAINMENU.h"

#include "dador/engine/DadorStartUp.h"
#include "dador/engine/DiskLabels.h"
#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "shared/HandOff.h"
#include "shared/ProjectLookups.h"
#include "shared/schema/Schema.h"
#include "zoriri/engine/MenuQueries.h"
#include "zoriri/engine/StartUp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::dador {

namespace handoff = shared::handoff;
namespace startup = zoriri::startup;

namespace {
const QString kName = QStringLiteral("MAINMENU");
}

const QStringList& MAINMENU::buttons()
{
    static const QStringList names = {QStringLiteral("cmdSubMenu"), QStringLiteral("cmdJR"),
                                      QStringLiteral("cmdKojSentk"), QStringLiteral("cmdOptionMenu"),
                                      QStringLiteral("cmdEnd")};
    return names;
}

MAINMENU::MAINMENU(Navigator& nav, DadorApp& app)
    : MenuForm(nav, app.shared, kName, QStringLiteral("メインメニュー[Ver 1.00]")), m_dador(app)
{
    addTitle(QStringLiteral("SSPanel1"), QStringLiteral("鉄筋そよみシステム"));
    auto* side = new QVBoxLayout;
    addProjectLine(DateStyle::Era, side);
    auto* grid = new QGridLayout;
    m_body->addLayout(grid);
    addButton(grid, 0, 1, QStringLiteral("cmdSubMenu"), QStringLiteral("zev ・ エフ作成 （1）"),
              [this] { go(QStringLiteral("SUBMENU")); });
    addButton(grid, 1, 1, QStringLiteral("cmdJR"), QStringLiteral("重    量    計    算 （２）"),
              [this] { openWeightEntry(); });
    addButton(grid, 2, 1, QStringLiteral("cmdKojSentk"), QStringLiteral("工  事   名  変  更 （３）"),
              [this] { go(QStringLiteral("KOJSENTK")); });
    addButton(grid, 3, 1, QStringLiteral("cmdOptionMenu"), QStringLiteral("初    期    設    定 （0）"),
              [this] { go(QStringLiteral("OPTMENU")); });
    addButton(grid, 4, 1, QStringLiteral("cmdEnd"), QStringLiteral("終              了 （ESC）"),
              [this] { endProgram(); });
    for (const char* name : {"lblDiskSpace1", "lblDiskSpace2", "lblDiskSpace3"})
        addLabel(side, QString::fromLatin1(name), QString());
    side->addStretch(1);
    grid->addLayout(side, 0, 0, 5, 1, Qt::AlignTop);

    bindDigit(1, QStringLiteral("cmdSubMenu"));
    bindDigit(2, QStringLiteral("cmdJR"));
    bindDigit(3, QStringLiteral("cmdKojSentk"));
    bindDigit(0, QStringLiteral("cmdOptionMenu"));
    bindKey(VbKey::Escape, QStringLiteral("cmdEnd"));
    setSwallowOtherKeys(true);
}

void MAINMENU::Form_Load()
{
    Session& s = m_app.session;
    if (!requireProjectDatabases())
        return;
    handoff::ensureZavuvIni();
    // The current project stays as the start form or the selection set it;
    // only its names are read again.
    if (s.dbTorvel && !s.SentakuDBMei.isEmpty()) {
        try {
            if (auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei))
                startup::takeProject(s, *row, startup::ProjectFields::Short);
        } catch (const DbError&) {
        }
    }
    loadGradeNames(1, 10);
    startClock();
    // The closing day keeps Dador's defaults here as at start.
    readMenuSettings(m_dador, SystemInfo::now().date());
    CenterForm(this);
    setKeyPreview(true);
}

void MAINMENU::Form_Activate()
{
    if (m_app.ending)
        return;
    showProject();
    showDiskSpace();
    setKeyPreview(true);
    setButtonsEnabled(buttons(), true);
    button(QStringLiteral("cmdSubMenu"))->setFocus();
    startClock();
}

void MAINMENU::Form_Unload()
{
    stopClock();
    setKeyPreview(false);
}

void MAINMENU::showDiskSpace()
{
    const auto d = SystemInfo::diskSpace(QString::fromLatin1(schema::kTorvel));
    const QStringList labels = {QStringLiteral("lblDiskSpace1"), QStringLiteral("lblDiskSpace2"),
                                QStringLiteral("lblDiskSpace3")};
    if (!d) {
        // Dador goes on without the figures.
        for (const QString& l : labels)
            control<QLabel>(l)->clear();
        MsgBox(kDiskQueryFailedMessage, Mb::OKOnly | Mb::Exclamation);
        return;
    }
    const auto texts = diskLabels(*d);
    for (int i = 0; i < 3; ++i)
        control<QLabel>(labels[i])->setText(texts[static_cast<size_t>(i)]);
    if (diskSpaceLow(*d))
        MsgBox(kDiskLowMessage, Mb::OKOnly | Mb::Critical, QStringLiteral("警告"));
}

void MAINMENU::go(const QString& form)
{
    setButtonsEnabled(buttons(), false);
    stopClock();
    leaveFor(form, Leave::HideAfter);
}

void MAINMENU::openWeightEntry()
{
    Session& s = m_app.session;
    // No entry mode set in this run yet: the start form's question decides.
    if (s.JR_InputMode != 6 && s.JR_InputMode != 7)
        s.JR_InputMode = MsgBox(kEntryModeQuestion, Mb::YesNo | Mb::Question) == Mb::Yes ? 6 : 7;
    go(QStringLiteral("JR"));
}

void MAINMENU::endProgram()
{
    Session& s = m_app.session;
    setButtonsEnabled(buttons(), false);
    if (MsgBox(QStringLiteral("終了してもよろしいですか？"), Mb::YesNo | Mb::Question, QStringLiteral("トップメニュー"))
        != Mb::Yes) {
        setButtonsEnabled(buttons(), true);
        button(QStringLiteral("cmdSubMenu"))->setFocus();
        return;
    }
    if (!s.SentakuDBMei.isEmpty())
        handoff::writeSentakuDBMei(s.SentakuDBMei);
    m_app.endProgram();
}

} // namespace qmv::dador
