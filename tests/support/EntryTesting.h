#pragma once
// The processing-list entry form in tests of every program that shows it:
// a fixture line as stored, and typing into a line box as a user does.

#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLine.h"

#include <QString>
#include <QTest>

namespace qmv::test {

// Line n of a fixture list: member 1, floor 2, diameter 13, shape 1 of
// 3000, cut 3000, 2 pieces at 3 places on 6.0 m bars (2 a bar, 3 bars), a
// complete line numbered by the page rule.
inline shared::list::ListLine entryFixtureLine(int n)
{
    shared::list::ListLine l;
    shared::list::applyNumber(l, n);
    l.bui = 1;
    l.kai = 2;
    l.meisyo = QStringLiteral("FG%1").arg(n);
    l.fugo = QStringLiteral("F%1").arg(n);
    l.tori1 = QStringLiteral("X%1").arg(n);
    l.futosa = 13;
    l.keijoNo = 1;
    l.keijoCd = n;
    l.sunpo[0] = 3000;
    l.kirisun = 3000;
    l.honsu = 2;
    l.kasho = 3;
    l.goukei = 6;
    shared::list::applyStandardBar(
        l, shared::list::standardBarFields(vb::Currency::fromLong(6), 2, 6, shared::list::TeijyakuTextForm::OneDecimal));
    l.assetu = 0;
    l.yobi2 = 1;
    return l;
}

// Replaces the box's text by `text` (typed keys where there are keys; what
// an input method brings, as one insertion), then presses `vbKey`.
inline void typeIntoBox(TextBox* t, const QString& text, int vbKey)
{
    t->selectAll();
    if (text.isEmpty())
        t->del();
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(t, text);
    else
        t->insert(text);
    deliverKey(t, vbKey);
}

} // namespace qmv::test
