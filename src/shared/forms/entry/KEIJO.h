#pragma once
// The shape input window of the processing-list entry ("形状入力"). The entry
// form loads it hidden and shows it modally when its grid enters the shape
// column; the window reads the grid's current line, lets the user type a
// shape number and walk the red dimension box over the drawing, and at
// completion writes 形状No, 寸法1 to 寸法10, 形状Cd (the next picture code),
// the line picture and 伸切寸 into that line together. Esc, from any of its
// controls, and the window's close set the entry form's KeijoESCF to -1 and
// make the page/row column current; the arrows leave towards the
// neighbouring columns. The keyboard is only ever in its two boxes (Tab and
// Shift+Tab go on and back as there), never in the catalogue. Left any way
// but completion, the line stays as it was.

#include "platform/ui/Form.h"
#include "shared/Formula.h"
#include "shared/entry/EntryContext.h"
#include "shared/entry/KeijoEntry.h"
#include "shared/forms/ShapeCatalogueGrid.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QFrame;
class QMoveEvent;
class QWindow;
class QResizeEvent;

namespace qmv {
class DataGrid;
class TextBox;
}

namespace qmv::shared {

class DADOR;

using entry::KeijoPolicy;

struct KeijoAnswer {
    int32_t keijoNo = 0;
    std::array<int32_t, 10> sunpo{};
    int32_t kirisun = 0;
};

class KEIJO : public Form {
    Q_OBJECT
public:
    KEIJO(Navigator& nav, const entry::EntryContext& context);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // Writes a completed line into the entry grid and hides the window.
    void complete(const KeijoAnswer& answer);
    void escape();

    void setPolicy(KeijoPolicy policy);
    const KeijoPolicy& policy() const { return m_policy; }

    // The window's state, read by tests and by the entry form.
    const entry::KeijoEntry& entry() const { return m_entry; }
    // The text last printed on the drawing ("形状が在りません。"), "" after a clear.
    QString printedText() const { return m_printed; }
    // The drawing now shown in picKirisun.
    const QImage& drawing() const { return m_drawing; }

protected:
    void frameKnown() override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DADOR* entryForm() const;
    // Beside the cut-length column, clear of the line being typed, by the
    // window's frame as it is known now.
    void placeBesideTheLine();
    // The window stands beside its line whatever moved it but the clerk:
    // the window manager frames and places the window after it shows, may
    // tell its frame in more than one step and answer a placement made
    // before the frame was known after a later one (a busy machine), and
    // the keep-on-screen step moves a window whose title bar it put above
    // the screen. Off its place by any of them, the window is placed again;
    // moved by the clerk, it stays where the clerk put it. `told` is true
    // where the window system tells where it put the window.
    void keepBesideTheLine(bool told);
    // The window system tells where the window's client area stands.
    void toldWhereItStands(const QPoint& client);
    void shapeBoxFocused();
    void sunpoBoxFocused();
    void Set_KeijouNo(bool withEnter);
    void Set_Sunpo();
    void moveBox();
    void showLabel(int i);
    void hideLabels();
    void clearDrawing();
    void printOnDrawing(const QString& text);
    void leaveTo(int col);
    void finishLine(const KeijoAnswer& answer);
    void continueRun();

    entry::EntryContext m_ctx;
    KeijoPolicy m_policy;
    std::array<int32_t, 10>& m_sunpoData;
    entry::KeijoEntry m_entry;
    shared::KeisanSikiM m_evaluator;
    bool m_circleSW = false;  // KeijoCircleSW
    bool m_sizePosSW = false; // SizePosSW
    QString m_printed;
    QImage m_drawing;
    QStringList m_rows;       // rows of the accepted shape
    // The frames the window system told the window it put it in, each of
    // which it was placed again from, since it last told the window it
    // stands in its place: told one again, the placement asked from there
    // is still on its way, or the window system will not give the place,
    // which is then not asked for over and over.
    QList<QRect> m_placedFrom;
    QPointer<QWindow> m_toldBy; // the window-system window whose moves are watched

    TextBox* m_txtNo = nullptr;
    TextBox* m_txtSunpo = nullptr;
    QLabel* m_pic = nullptr;   // picKirisun
    QFrame* m_box = nullptr;   // Picture1
    QLabel* m_picture2 = nullptr;
    QLabel* m_mes = nullptr;
    std::array<QLabel*, 11> m_lblSunpo{};
    shared::shape::CatalogueTable m_table;
    DataGrid* m_catalogue = nullptr;  // dbgKeijo
    void pageKey(int vbKey);
};

} // namespace qmv::shared
