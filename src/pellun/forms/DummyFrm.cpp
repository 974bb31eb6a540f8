#include "pellun/forms/DummyFrm.h"

#include "pellun/forms/TOUROKUKAKOU.h"
#include "shared/registered/RegisteredNames.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qmv::pellun {

namespace {

const QString kList = QStringLiteral("TOUROKUKAKOU");

} // namespace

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

void registerDummyFrm(Navigator& nav, PellunApp& app)
{
    nav.registerForm(QStringLiteral("DummyFrm"), [&app](Navigator& n) -> Form* { return new DummyFrm(n, app); });
}

} // namespace qmv::pellun
