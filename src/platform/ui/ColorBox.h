#pragma once
// A box that shows one colour and opens the colour dialog when clicked with
// the mouse; the colour chosen becomes the box's, Cancel keeps the colour it
// had. The box takes the keyboard as the screen's other controls do, but
// keys never open the dialog: Enter or Space on it does nothing.

#include <QFrame>
#include <QString>
#include <cstdint>

class QMouseEvent;

namespace qmv {

class ColorBox : public QFrame {
    Q_OBJECT
public:
    ColorBox(const QString& objectName, QWidget* parent);

    // The colour as an RGB number (red + 256 green + 65536 blue).
    int32_t color() const { return m_color; }
    void setColor(int32_t rgb);
    // Title of the dialog the click opens.
    void setDialogTitle(const QString& title) { m_title = title; }

    // What a click does: the dialog, opened on the box's colour.
    void choose();

signals:
    void colorChanged(int32_t rgb);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int32_t m_color = 0;
    QString m_title;
};

} // namespace qmv
