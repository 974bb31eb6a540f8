/*
 * Builds a plain window from a PlaceholderSpec and leaves the behaviour to the two callbacks in
 * it. Loading shows the current project and runs onLoad; the button and Esc both go through end(),
 * which hands control to onEnd.
 */
#include "zoriri/forms/placeholders/Placeholder.h"

#include "zoriri/engine/StartUp.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::zoriri {

Placeholder::Placeholder(Navigator& nav, ZoririApp& app, PlaceholderSpec spec)
    : Form(nav, spec.name), m_app(app), m_spec(std::move(spec))
{
    setWindowTitle(m_spec.caption);
    auto* layout = new QVBoxLayout(this);
    QFont f = font();
    f.setPointSize(14);
    setFont(f);
    auto* title = new QLabel(m_spec.caption, this);
    title->setObjectName(QStringLiteral("lblCaption"));
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    layout->addWidget(title);
    auto* note = new QLabel(notBuiltText(), this);
    note->setObjectName(QStringLiteral("lblNotBuilt"));
    layout->addWidget(note);
    auto* project = new QLabel(this);
    project->setObjectName(QStringLiteral("lblProject"));
    layout->addWidget(project);
    auto* exit = new QPushButton(QStringLiteral("終       了 （ESC）"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    layout->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, [this] { end(); });
    layout->addStretch(1);
}

QString Placeholder::notBuiltText()
{
    return QStringLiteral("この画面はまだ作成されていません。ESC で戻ります。");
}

void Placeholder::Form_Load()
{
    // Found by the object name given in the constructor, so the two strings must stay the same.
    if (auto* project = control<QLabel>(QStringLiteral("lblProject")))
        project->setText(startup::projectNumberText(m_app.session) + QLatin1Char(' ')
                         + startup::projectNameText(m_app.session));
    // onLoad may be left empty. It runs after the label is filled, so the label shows the session
    // as it was before.
    if (m_spec.onLoad)
        m_spec.onLoad(m_app);
    CenterForm(this);
    setKeyPreview(true);
}

bool Placeholder::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey != VbKey::Escape)
        return false;
    end();
    return true;
}

void Placeholder::end()
{
    if (m_app.ending)
        return;
    // Copies: the end may discard this form.
    const auto onEnd = m_spec.onEnd;
    const QString self = m_spec.name;
    ZoririApp& app = m_app;
    // onEnd is called untested and must be set in every spec. No member may be used after this
    // call.
    onEnd(app, navigator(), self);
}

} // namespace qmv::zoriri
