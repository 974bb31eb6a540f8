#pragma once
// The building blocks the tag print forms share: the project header, a named
// button in a panel, a panel with its heading, the four page/row boxes of a
// range panel and the two range panels built on them.

#include "platform/ui/TextBox.h"
#include "shared/tags/TagKeys.h"
#include "shared/tags/TagRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QBoxLayout;

namespace qmv {
struct Session;
}

namespace qmv::shared::forms {

// The processing-list preview a program lends its print forms (the grid
// lives with the program until it joins the shared forms): made under the
// form's header, opened once the form has its project database, moved by
// the form's paging keys.
struct ListPreview {
    virtual ~ListPreview() = default;
    virtual void open() = 0;
    virtual void moveBy(int rows) = 0;
    // The tag print's visit of the list: the marks toggled in the grid go
    // through it, and show only once they are its own.
    virtual void useVisit(tags::MarksVisit* /*visit*/) {}
};
using ListPreviewFactory =
    std::function<std::unique_ptr<ListPreview>(QWidget* form, QBoxLayout* layout, Session& session)>;

// PageUp, PageDown, Up and Down move the preview 5 or 1 rows; true when the
// key was one of them (and there is a preview).
bool movePreview(ListPreview* preview, int vbKey);

inline QPushButton* tagButton(QWidget* parent, const char* name, const QString& caption, QObject* owner,
                              const std::function<void()>& action)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    QObject::connect(b, &QPushButton::clicked, owner, action);
    parent->layout()->addWidget(b);
    return b;
}

inline QWidget* tagPanel(QWidget* parent, const char* name, const QString& heading)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(w);
    l->addWidget(new QLabel(heading, w));
    parent->layout()->addWidget(w);
    return w;
}

// "開始" page "頁" row "行 ～" "終了" page "頁" row "行": pages take five
// digits, rows two, each box as wide as its digits; each box selects its
// text when it gets the focus.
inline void pageRowBoxes(QWidget* p, std::array<TextBox*, 4>& out, const std::array<const char*, 4>& names)
{
    const char* before[] = {"開始", nullptr, "終了", nullptr};
    const char* after[] = {"頁", "行 ～", "頁", "行"};
    for (size_t i = 0; i < 4; ++i) {
        if (before[i])
            p->layout()->addWidget(new QLabel(QString::fromUtf8(before[i]), p));
        auto* t = new TextBox(QString::fromLatin1(names[i]), p);
        const int digits = i % 2 == 0 ? 5 : 2;
        t->setMaxLengthB(digits);
        t->setDigitsOnly(true);
        // A digit more for the frame and margins of the box.
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 12);
        QObject::connect(t, &TextBox::gotFocus, t, [t] { t->selectAll(); });
        p->layout()->addWidget(t);
        p->layout()->addWidget(new QLabel(QString::fromUtf8(after[i]), p));
        out[i] = t;
    }
}

// The header "SSPanel1": its caption (named `captionName` where given), then
// the project number and name labels "lblKojNo" and "lblKojNa"; added to
// `layout`, and returned so a form can put its own controls after them.
QWidget* projectHeader(QWidget* form, QBoxLayout* layout, const char* captionName = nullptr);

// Opens the chosen project's database into the session (saying why, and
// leaving none, when it cannot) and shows its number and name in the header.
void openTagProject(Session& s, QWidget* form);

// Whether a tag print may begin on the list open in `s`: while an entry
// elsewhere (or another program's step) has the list, said at once in one
// box, before the print asks anything. Only a look: the print holds the
// list once the clerk has answered and it reads the lines it marks
// (StampingHold.h), so no entry elsewhere is kept out while a question
// waits.
bool tagPrintMayBegin(const Session& s);

// The page/row range panel "picInputPage": the four boxes, "実行" and
// "終了（ESC）".
QWidget* pageRangePanel(QWidget* form, std::array<TextBox*, 4>& boxes, const std::function<void()>& run,
                        const std::function<void()>& end);

// The selective-print panel "PicSelectP": the four boxes, "設定" marks the
// range, "印刷開始 (F9)" prints what is marked, "終了（ESC）".
QWidget* markRangePanel(QWidget* form, std::array<TextBox*, 4>& boxes, const std::function<void()>& mark,
                        const std::function<void()>& printMarked, const std::function<void()>& end);

// Where `focus` stands among the four page/row boxes; -1 for none of them.
inline int boxIndex(const std::array<TextBox*, 4>& boxes, const QWidget* focus)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i] == focus)
            return int(i);
    return -1;
}

// A key in box `index` of the four page/row boxes: pasting is refused, Enter
// moves to the next box (from the last, `fromLast`), ← to the one before
// (from the first, `fromFirst`). True when the key was one of these.
bool pageRowBoxKey(const std::array<TextBox*, 4>& boxes, size_t index, int vbKey, int shift,
                   const std::function<void()>& fromLast, const std::function<void()>& fromFirst);

inline int32_t boxValue(const TextBox* box)
{
    return tags::leadingNumber(box->text());
}

} // namespace qmv::shared::forms
