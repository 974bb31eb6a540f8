/*
 * Provides a plain form with a caption, a notice and an end button for each screen described by a
 * DorvanPlaceholder. Registration passes over names already taken, so a real screen registered
 * earlier keeps its place. What a form does on loading and where its end leads are functions in
 * its description, so the form class itself knows no particular screen.
 */
#include "dorvan/forms/Placeholders.h"

#include "dorvan/engine/StartUp.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace {

class PlaceholderForm : public Form {
public:
    // The base class is built first, so it reads spec.name before the description is moved into
    // m_spec. The body has to use m_spec, because the parameter has been emptied by then.
    PlaceholderForm(Navigator& nav, DorvanApp& app, DorvanPlaceholder spec)
        : Form(nav, spec.name), m_app(app), m_spec(std::move(spec))
    {
        setWindowTitle(m_spec.caption);
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(m_spec.caption, this);
        title->setObjectName(QStringLiteral("lblCaption"));
        layout->addWidget(title);
        auto* note = new QLabel(notBuiltYetText(), this);
        note->setObjectName(QStringLiteral("lblNotBuilt"));
        layout->addWidget(note);
        auto* exit = new QPushButton(QStringLiteral("終       了 （ESC）"), this);
        exit->setObjectName(QStringLiteral("cmdExit"));
        layout->addWidget(exit);
        connect(exit, &QPushButton::clicked, this, [this] { end(); });
    }

    void Form_Load() override
    {
        // onLoad may be left empty, and calling an empty std::function would throw.
        if (m_spec.onLoad)
            m_spec.onLoad(m_app);
        CenterForm(this);
        setKeyPreview(true);
    }

    bool Form_KeyDown(int vbKey, int shift) override
    {
        Q_UNUSED(shift);
        if (vbKey != VbKey::Escape)
            return false;
        // Esc takes the same path as the button; other keys are reported as not handled.
        end();
        return true;
    }

private:
    void end()
    {
        // A further press does nothing once the program is ending.
        if (m_app.ending)
            return;
        // Copies: the end discards this form.
        const auto onEnd = m_spec.onEnd;
        const QString self = m_spec.name;
        // Taken while the form still exists, so that the call below works on locals alone.
        DorvanApp& app = m_app;
        Navigator& nav = navigator();
        // Called without a test, so a description must set onEnd.
        onEnd(app, nav, self);
    }

    DorvanApp& m_app;
    DorvanPlaceholder m_spec;
};

// Back to the menu, which activates again.
void backToMenu(DorvanApp&, Navigator& nav, const QString& self)
{
    nav.unload(self);
    nav.show(QStringLiteral("JSMENU"));
}

// The form under this one becomes active again.
void unloadOnly(DorvanApp&, Navigator& nav, const QString& self)
{
    nav.unload(self);
}

void openProject(DorvanApp& app)
{
    QString why;
    app.session.dbGenba = openProjectDatabase(app.session.SentakuDBMei, &why);
}

} // namespace

QString notBuiltYetText()
{
    return QStringLiteral("この画面はまだ作成されていません。ESC で戻ります。");
}

QList<DorvanPlaceholder> dorvanPlaceholders()
{
    const auto listTally = [](const char* name, const char* caption) {
        return DorvanPlaceholder{QString::fromLatin1(name), QString::fromUtf8(caption), openProject,
                                 [](DorvanApp& app, Navigator& nav, const QString& self) {
                                     // dorvan2's screens return to the registered-name screen under them.
                                     if (app.profile.startForm == QLatin1String("touroku"))
                                         unloadOnly(app, nav, self);
                                     else
                                         backToMenu(app, nav, self);
                                 }};
    };
    return {
    };
}

void registerDorvanPlaceholders(Navigator& nav, DorvanApp& app)
{
    // The list is a temporary that lasts as long as the loop, so each factory keeps its own copy
    // of p. app is held by reference and has to outlive the registration.
    for (const DorvanPlaceholder& p : dorvanPlaceholders())
        if (!nav.isRegistered(p.name))
            nav.registerForm(p.name, [&app, p](Navigator& n) { return new PlaceholderForm(n, app, p); });
}

} // namespace qmv::dorvan
