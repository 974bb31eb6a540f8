#include "pellun/forms/Placeholders.h"

#include "pellun/forms/TOUROKUKAKOU.h"
#include "shared/registered/RegisteredNames.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::pellun {

namespace {

const QString kList = QStringLiteral("TOUROKUKAKOU");

} // namespace

PellunPlaceholder::PellunPlaceholder(Navigator& nav, PellunApp& app, const QString& name, const QString& caption,
                                     std::function<void(PellunApp&, Navigator&)> onEnd)
    : Form(nav, name), m_app(app), m_onEnd(std::move(onEnd))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("lblCaption"));
    layout->addWidget(title);
    auto* note = new QLabel(QStringLiteral("この画面はまだ作成されていません。ESC で戻ります。"), this);
    note->setObjectName(QStringLiteral("lblNotBuilt"));
    layout->addWidget(note);
    auto* exit = new QPushButton(QStringLiteral("終       了 （ESC）"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    layout->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, [this] { end(); });
    // Key preview lets ESC reach Form_KeyDown while the button has the focus.
    setKeyPreview(true);
}

bool PellunPlaceholder::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey != VbKey::Escape)
        return false;
    end();
    return true;
}

void PellunPlaceholder::end()
{
    // The callback may unload this very screen, as that of PRTWexhal does, so nothing of the
    // object is touched after the call.
    m_onEnd(m_app, navigator());
}

DummyFrm::DummyFrm(Navigator& nav, PellunApp& app) : Form(nav, QStringLiteral("DummyFrm")), m_app(app)
{
    setWindowTitle(QStringLiteral("お待ち下さい"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("登 録 中"), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);
}

void DummyFrm::Form_Activate()
{
    // The list loads afresh (the picks kept: TourokuReShowF is 1); the
    // window stays loaded, hidden, for the next hand-off.
    Navigator& nav = navigator();
    if (m_app.TourokuReShowF == 1) {
        m_app.TourokuSumDone = 0;
        nav.show(kList);
    }
    nav.hide(formName());
}

void registerPlaceholders(Navigator& nav, PellunApp& app)
{
    nav.registerForm(QStringLiteral("DummyFrm"), [&app](Navigator& n) -> Form* { return new DummyFrm(n, app); });
    const auto reg = [&](const QString& name, const QString& caption,
                         std::function<void(PellunApp&, Navigator&)> onEnd) {
        // name, caption and onEnd are copied into the factory because they are references to
        // arguments that are gone once reg returns.
        nav.registerForm(name, [&app, name, caption, onEnd](Navigator& n) -> Form* {
            return new PellunPlaceholder(n, app, name, caption, onEnd);
        });
    };
    // The detail and tag print's end: the picks go and the list's buttons
    // come back; the list itself stayed loaded behind.
    reg(QStringLiteral("PRTWexhal"), QStringLiteral("明細・エフ 印字"), [](PellunApp& a, Navigator& n) {
        if (a.dbHiroi)
            shared::registered::clearPicks(*a.dbHiroi);
        n.unload(QStringLiteral("PRTWexhal"));
        // The picks were cleared in the file above, so the reload shows them gone. The cast gives
        // null when the form found is not the list, and then nothing is refreshed.
        if (auto* list = qobject_cast<TOUROKUKAKOU*>(n.form(kList))) {
            list->enableCommands(true);
            list->reloadNames();
        }
    });
}

} // namespace qmv::pellun
