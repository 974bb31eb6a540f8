#pragma once
// The building blocks the tag print forms share: a named button in a panel,
// a panel with its heading, and the four page/row boxes of a range panel.

#include "platform/ui/TextBox.h"
#include "shared/tags/TagKeys.h"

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
// digits, rows two; each box selects its text when it gets the focus.
inline void pageRowBoxes(QWidget* p, std::array<TextBox*, 4>& out, const std::array<const char*, 4>& names)
{
    const char* captions[] = {"開始", "頁", "行 ～", "終了"};
    for (size_t i = 0; i < 4; ++i) {
        p->layout()->addWidget(new QLabel(QString::fromUtf8(captions[i]), p));
        auto* t = new TextBox(QString::fromLatin1(names[i]), p);
        t->setMaxLengthB(i % 2 == 0 ? 5 : 2);
        t->setDigitsOnly(true);
        QObject::connect(t, &TextBox::gotFocus, t, [t] { t->selectAll(); });
        p->layout()->addWidget(t);
        out[i] = t;
    }
}

inline int32_t boxValue(const TextBox* box)
{
    return tags::leadingNumber(box->text());
}

} // namespace qmv::shared::forms
