// The column layout of dbgDador and its colour rules, chosen by the
// machine and processing-date settings as the form opens.

#include "shared/forms/entry/DADOR.h"

#include "platform/grid/DataGrid.h"
#include "shared/entry/DadorLayouts.h"
#include "shared/forms/entry/DadorGridLayout.h"

#include <QLabel>

namespace qmv::shared {

void DADOR::applyLayout()
{
    const entry::DadorLayout layout = entry::chooseDadorLayout(m_ctx.AutoDadorUmu, m_ctx.session.ShukkabiMode);
    const DadorPictureSize pic = applyDadorLayout(*m_grid, m_ctx.state.profile->columns(layout, m_ctx.ReaderLayout));
    control<QLabel>(QStringLiteral("picDador"))->resize(px(pic.width), px(pic.height));
    // A line typed here joins the registered name the entry works on (0, none,
    // outside pellun): the new row takes it when it is begun.
    if (GridColumn* c = m_grid->columnByField(QStringLiteral("登録名")))
        c->setDefaultValue(m_ctx.state.TourokuAN);
    // The hand-written name column shows a line's name picture; its code
    // (which Dador's and pellun's start-ups number on every line) is no text to
    // show, so every layout asks the form for the text (onFormatText).
    if (GridColumn* c = m_grid->columnByField(QStringLiteral("名称Cd")))
        c->setNumberFormat(FormatTextEvent);
    // So with the shape column: its code (numbered on every line, a line
    // without a shape number too) stands for the line's picture, and a line
    // that has none shows nothing there.
    if (GridColumn* c = m_grid->columnByField(QStringLiteral("形状Cd")))
        c->setNumberFormat(FormatTextEvent);
}

void DADOR::Set_dbgDadorStyle()
{
    // ZAVUV.INI is read afresh each time: the settings form may have changed it.
    const auto colours = entry::readDiameterColours();
    for (size_t i = 0; i < colours.size(); ++i)
        KeiColor[i] = static_cast<int32_t>(colours[i]);
    applyDadorColourRules(*m_grid, entry::dadorColourRules(colours, m_ctx.AutoDadorUmu));
}

} // namespace qmv::shared
