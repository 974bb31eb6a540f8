#include "dorvan/forms/Placeholders.h"

#include "dorvan/engine/StartUp.h"
#include "platform/core/IniFile.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace {

class PlaceholderForm : public Form {
public:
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
        end();
        return true;
    }

private:
    void end()
    {
        if (m_app.ending)
            return;
        // Copies: the end discards this form.
        const auto onEnd = m_spec.onEnd;
        const QString self = m_spec.name;
        DorvanApp& app = m_app;
        Navigator& nav = navigator();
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
        {QStringLiteral("JS"), QStringLiteral("重量集計"),
         [](DorvanApp& app) {
             openProject(app);
             app.ZaishituSel = 15;
             app.ZairyouSel = 15;
             app.UrubonSel = 1;
             app.HoopSel = 0;
             if (app.HozonFlag == 0)
                 app.ZaishituType = 2;
         },
         [](DorvanApp& app, Navigator& nav, const QString& self) {
             app.ZaishituType = 0;
             app.ZairyouSel = 15;
             app.session.dbGenba.reset();
             if (app.profile.startForm == QLatin1String("touroku")
                 && (app.TourokuStartArg != 0 || app.SyukeiMode == 1)) {
                 app.endProgram();
                 return;
             }
             nav.unload(self);
         }},
        listTally("PGJS", "頁行別重量集計"),
        listTally("KEIJOJS", "形状重量集計"),
        listTally("PKEIJOJS", "頁行別形状重量集計"),
        {QStringLiteral("ZAIMEI"), QStringLiteral("材料明細表"), {},
         [](DorvanApp& app, Navigator& nav, const QString& self) {
             nav.unload(self);
             if (app.TourokuStartArg == 2) {
                 app.endProgram();
                 return;
             }
             const bool toNames = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("材料明細"),
                                                               QString(), kZivarirIni)
                                  == QLatin1String("1");
             nav.show(toNames ? QStringLiteral("touroku") : QStringLiteral("JSMENU"));
             app.ZairyouSel = 15;
             app.ZaishituSel = 15;
             app.ZaishituType = 0;
         }},
        {QStringLiteral("SaveFiles"), QStringLiteral("集計保存"), {}, unloadOnly},
        {QStringLiteral("LoadFiles"), QStringLiteral("集計読込"), {}, unloadOnly},
        {QStringLiteral("FrmBackUp"), QStringLiteral("バックアップ"), {}, unloadOnly},
        {QStringLiteral("BACKUP2"), QStringLiteral("集計加算"), {},
         [](DorvanApp&, Navigator& nav, const QString& self) {
             nav.unload(self);
             nav.show(QStringLiteral("JS"));
         }},
    };
}

void registerDorvanPlaceholders(Navigator& nav, DorvanApp& app)
{
    for (const DorvanPlaceholder& p : dorvanPlaceholders())
        if (!nav.isRegistered(p.name))
            nav.registerForm(p.name, [&app, p](Navigator& n) { return new PlaceholderForm(n, app, p); });
}

} // namespace qmv::dorvan
