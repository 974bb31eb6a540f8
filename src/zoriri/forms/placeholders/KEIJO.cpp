/*
 * Answers a shape request for the line being edited in the DADOR form. Activation runs the script
 * if one is set; otherwise Enter or Esc decides. Both routes meet in complete(), which writes to
 * the line and moves the counters on, or in escape(), which reports the cancel, and either one
 * hides the window.
 */
#include "zoriri/forms/placeholders/KEIJO.h"

#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "zoriri/forms/DADOR.h"
#include "zoriri/forms/placeholders/Placeholder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qmv::zoriri {

namespace {
// One script for the whole process, shared by every KEIJO object. It stays set until setScript
// replaces it; an empty function switches back to the keys.
KEIJO::Script& script()
{
    static KEIJO::Script s;
    return s;
}

DADOR* entryForm(Navigator& nav)
{
    // Null if the navigator has no such form or it is of another type, so each caller tests the
    // result.
    return qobject_cast<DADOR*>(nav.form(QStringLiteral("DADOR")));
}

void setCell(DADOR* f, const QString& field, const QVariant& v)
{
    // Writes through the grid column where the field has one, and straight to the data control
    // otherwise.
    if (GridColumn* c = f->grid()->columnByField(field))
        c->setValue(v);
    else
        f->dataControl()->setField(field, v);
}
} // namespace

KEIJO::KEIJO(Navigator& nav, ZoririApp& app) : Form(nav, QStringLiteral("KEIJO")), m_app(app)
{
    setObjectName(QStringLiteral("KEIJO"));
    setWindowTitle(QStringLiteral("形状入力"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(Placeholder::notBuiltText(), this);
    note->setObjectName(QStringLiteral("lblNotBuilt"));
    layout->addWidget(note);
    setKeyPreview(true);
}

void KEIJO::setScript(Script s)
{
    script() = std::move(s);
}

void KEIJO::Form_Activate()
{
    DADOR* f = entryForm(navigator());
    if (!f)
        return;
    // Cleared at each activation, so that a -1 from an earlier cancel is not read as the answer to
    // this one.
    f->KeijoESCF = 0;
    if (!script())
        return;
    const auto answer = script()();
    if (answer)
        complete(*answer);
    else
        escape();
}

bool KEIJO::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey == VbKey::Escape) {
        escape();
        return true;
    }
    if (vbKey == VbKey::Return) {
        complete(currentAnswer());
        return true;
    }
    return false;
}

KeijoAnswer KEIJO::currentAnswer() const
{
    KeijoAnswer a;
    DADOR* f = entryForm(navigator());
    if (!f)
        return a;
    auto value = [f](const QString& field) {
        // Reads by the same route as setCell, so values just edited in the grid are the ones
        // picked up.
        GridColumn* c = f->grid()->columnByField(field);
        return static_cast<int32_t>(vb::Val(gridValueText(c ? c->Value() : f->dataControl()->field(field))));
    };
    a.keijoNo = value(QStringLiteral("形状No"));
    for (int i = 0; i < 10; ++i)
        a.sunpo[static_cast<size_t>(i)] = value(QStringLiteral("寸法%1").arg(i + 1));
    a.kirisun = value(QStringLiteral("伸切寸"));
    return a;
}

void KEIJO::complete(const KeijoAnswer& a)
{
    DADOR* f = entryForm(navigator());
    if (f) {
        DadorState& d = m_app.dador;
        // Raised before it is written: after code 7 this line gets 8, even when the shape values
        // are unchanged.
        ++d.NewKeijouCd;
        setCell(f, QStringLiteral("形状No"), a.keijoNo);
        setCell(f, QStringLiteral("形状Cd"), d.NewKeijouCd);
        for (int i = 0; i < 10; ++i)
            setCell(f, QStringLiteral("寸法%1").arg(i + 1), a.sunpo[static_cast<size_t>(i)]);
        setCell(f, QStringLiteral("伸切寸"), a.kirisun);
        if (d.KeijoRenzokuSW == 1) {
            ++d.KeijoRenzokuCnt;
            ++d.KeijoRenzokuTotal;
            // Steps back by 60 at the limit: with ShokaiKensu at 100 the count goes from 100 to
            // 40, and with 30 it goes to 0. KeijoRenzokuTotal keeps growing.
            if (d.KeijoRenzokuCnt >= d.ShokaiKensu)
                d.KeijoRenzokuCnt = std::max(d.ShokaiKensu - 60, 0);
        }
    }
    navigator().hide(QStringLiteral("KEIJO"));
}

void KEIJO::escape()
{
    if (DADOR* f = entryForm(navigator())) {
        f->KeijoESCF = -1;
        f->grid()->setCol(DADOR::PosPageRow);
    }
    navigator().hide(QStringLiteral("KEIJO"));
}

} // namespace qmv::zoriri
