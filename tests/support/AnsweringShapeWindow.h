#pragma once
// The shape input window of the entry form as a user who answers it at
// once: as soon as it shows, a shape is completed or Esc pressed. Tests of
// the entry form that do not care about the window register it under
// "KEIJO" in place of the program's own.

#include "platform/ui/Form.h"
#include "support/WindowActivation.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/KEIJO.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace qmv::test {

// The answer for the next openings: a shape, or nullopt for Esc. While it
// is empty the window is the real one.
using ShapeAnswer = std::function<std::optional<shared::KeijoAnswer>()>;

class AnsweringShapeWindow : public shared::KEIJO {
public:
    AnsweringShapeWindow(Navigator& nav, const shared::entry::EntryContext& context, const ShapeAnswer& answer)
        : KEIJO(nav, context), m_answer(answer)
    {
    }

    void Form_Activate() override
    {
        if (!m_answer) {
            KEIJO::Form_Activate();
            return;
        }
        auto* entry = qobject_cast<shared::DADOR*>(navigator().form(QStringLiteral("DADOR")));
        if (!entry)
            return;
        entry->KeijoESCF = 0;
        // Answered once the entry form's handler that showed the window has
        // returned and the window has the keyboard, as a user's keys come. On
        // a desktop the window manager activates it a moment later; a window
        // gone before that would leave the keyboard with a window no longer
        // shown.
        QPointer<AnsweringShapeWindow> self(this);
        QTimer::singleShot(0, this, [self, answer = m_answer] {
            if (!self || !self->isVisible())
                return;
            waitActiveOnDesktop(self);
            if (!self || !self->isVisible())
                return;
            if (const std::optional<shared::KeijoAnswer> a = answer())
                self->complete(*a);
            else
                self->escape();
        });
    }

private:
    const ShapeAnswer& m_answer;
};

// The answer of a shape of one dimension: shape `keijoNo` whose first
// dimension and cut length are `length`.
inline ShapeAnswer answerShape(int32_t keijoNo, int32_t length)
{
    return [keijoNo, length] {
        shared::KeijoAnswer a;
        a.keijoNo = keijoNo;
        a.sunpo[0] = length;
        a.kirisun = length;
        return std::optional<shared::KeijoAnswer>(a);
    };
}

// Registers the answering window under "KEIJO"; `answer` is read at every
// opening, so a test may change it as it goes. `configure` sets up each new
// window as the program's registration does (pellun's policy).
inline void answerShapeWindow(Navigator& nav, const shared::entry::EntryContext& context, const ShapeAnswer& answer,
                              std::function<void(shared::KEIJO&)> configure = {})
{
    const ShapeAnswer* given = &answer;
    nav.registerForm(QStringLiteral("KEIJO"), [context, given, configure](Navigator& n) -> Form* {
        auto* k = new AnsweringShapeWindow(n, context, *given);
        if (configure)
            configure(*k);
        return k;
    });
}

} // namespace qmv::test
