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
    if (auto* project = control<QLabel>(QStringLiteral("lblProject")))
        project->setText(startup::slotText(m_app.session.CurKojNo) + QLatin1Char(' ')
                         + startup::projectNameText(m_app.session));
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
    onEnd(app, navigator(), self);
}

namespace {

auto unloadAndShow(const QString& next)
{
    return [next](ZoririApp&, Navigator& nav, const QString& self) {
        nav.unload(self);
        nav.show(next);
    };
}

} // namespace

QList<PlaceholderSpec> placeholderSpecs()
{
    QList<PlaceholderSpec> out;
    auto add = [&out](const char* name, const QString& caption, std::function<void(ZoririApp&)> onLoad,
                      std::function<void(ZoririApp&, Navigator&, const QString&)> onEnd) {
        out.append({QString::fromLatin1(name), caption, std::move(onLoad), std::move(onEnd)});
    };

    // Tallies of the tally menu.
    for (const auto& [name, caption] :
         {std::pair{"JS", "重量集計"}, std::pair{"PGJS", "頁行別重量集計"}, std::pair{"KEIJOJS", "形状重量集計"},
          std::pair{"PKEIJOJS", "頁行別形状重量集計"}})
        add(name, QString::fromUtf8(caption), {}, unloadAndShow(QStringLiteral("JSMENU")));
    // Settings of the tally prints: shown modally by the material table's
    // print panel, whose end gives the cursor back to the panel.
    add("SETJS", QStringLiteral("重量集計設定"), {}, [](ZoririApp&, Navigator& nav, const QString& self) {
        nav.unload(self);
    });

    return out;
}

void registerPlaceholders(Navigator& nav, ZoririApp& app)
{
    ZoririApp* a = &app;
    for (const PlaceholderSpec& spec : placeholderSpecs())
        nav.registerForm(spec.name, [a, spec](Navigator& n) -> Form* { return new Placeholder(n, *a, spec); });
}

} // namespace qmv::zoriri
