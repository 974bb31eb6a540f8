#pragma once
// The shape input of one processing-list line, without its window: the shape
// number accepted, the walk of the red dimension box over the positions the
// preview recorded, each value checked before it is taken, the dimensions
// the shape's formula derives, and the completed line with its cut length.
//
// The window works on a copy of the line: the grid row receives shape,
// dimensions and cut length together at completion, and a line left any
// other way stays as it was.

#include "shared/Formula.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace qmv::shared::entry {

// What sets pellun's shape window apart; zoriri and Dador use the defaults.
struct KeijoPolicy {
    bool masterShapesOnly = false;   // 形状テーブル always from the master database
    bool kirisunFollowsBox = false;  // cut-length mode follows the shape box
    bool runWithoutPause = false;    // a continuous run has no counters and no pause
    // The bending elongation added to a completed line's cut length (Get_Nobi
    // of shape and diameter, when its database exists); none when empty.
    std::function<int32_t(int32_t shapeNo, int32_t diameter)> elongation;
};

// The dimensions of the line as its cells hold them (nullopt: empty cell).
using SunpoCells = std::array<std::optional<double>, 10>;

// Upper case, trimmed, without one leading "=".
QString normaliseKeijoSiki(const QString& formula);

// The messages of the dimension box.
inline const QString kAskDimension = QStringLiteral("寸法を入力して下さい");
inline const QString kBadValue = QStringLiteral("入力値が不正です");
inline const QString kTooLong = QStringLiteral("寸法の合計が 12,000を超えているので不正です");

class KeijoEntry {
public:
    // sunpoData: the program-wide current dimensions (SunpoData), kept from
    // line to line.
    explicit KeijoEntry(std::array<int32_t, 10>& sunpoData) : m_data(sunpoData) {}

    // The window becomes active on a line: its shape number (nullopt when the
    // cell is empty), dimension cells and diameter. Empty cells leave the
    // earlier values.
    void activate(std::optional<int32_t> lineKeijoNo, const SunpoCells& cells, int32_t futosa);

    // pellun's window: cut-length mode follows the shape box (on exactly for
    // shape 1) instead of going on with shape 1 and off at the box's focus.
    bool kirisunFollowsBox = false;

    // The shape box got the focus with its text: cut-length mode off (pellun:
    // on when the box holds exactly "1").
    void shapeBoxFocused(const QString& boxText = QString())
    {
        KirisunMode = kirisunFollowsBox && boxText == QLatin1String("1");
    }

    // Set_KeijouNo. The shape number box's text; nullopt when the box must
    // be emptied (out of 0..999, or not a number). The caller then draws the
    // preview of the number and calls shapeFound or leaves it not found.
    std::optional<int32_t> takeShapeNumber(const QString& text);
    // The preview found the shape: its dimension positions in SIZE-row order
    // and its 計算式. withEnter: Enter in the shape box, which clears the
    // dimensions when the number differs from the line's.
    void shapeFound(const QList<QPoint>& positions, const QString& formula, bool withEnter);

    // What Set_Sunpo did.
    struct Step {
        enum Kind { Ask, Refused, Next, TooLong, Completed } kind = Next;
        QList<int> shown;  // dimension indices whose value is shown anew
        // Completed: the line's shape number, dimensions and cut length
        // (rounded to tens with IchiMarume).
        std::array<int32_t, 10> sunpo{};
        int32_t kirisun = 0;
        QList<shared::SikiMessage> messages;  // the formula evaluator's
    };
    struct Settings {
        int32_t plusNagasa = 0;
        bool tensRounding = false;  // IchiMarume = 1
        bool firstOnly = false;     // KirisuJumpSW: the value goes to the first dimension
        int32_t elongation = 0;     // pellun's Get_Nobi
    };
    // Enter or → in the dimension box with its text.
    Step setSunpo(const QString& text, const Settings& settings, shared::KeisanSikiM& evaluator);
    // Enter only: a value that differs from the one shown counts as typed.
    void noteTyped(const QString& text);
    // ← in the dimension box: false at the first position (back to the shape box).
    bool back();

    // Sunpo_UpdateCheck: the derived dimension i is placed when the line
    // holds 0 there, or an earlier dimension differs from its compare copy.
    bool Sunpo_UpdateCheck(int i) const;

    // The current position of the red box, nullopt when the walk is over.
    std::optional<QPoint> position() const { return positionAt(SizePosCnt); }
    int32_t sunpo(int i) const { return m_data[static_cast<size_t>(i)]; }
    const QList<QPoint>& positions() const { return m_positions; }

    int32_t KeijoNo = 0;
    int32_t MotoKeijoNo = 0;
    bool KeijoKakuteiSW = false;
    bool KirisunMode = false;
    int SizePosCnt = 0;
    QString KeijoSiki;
    int32_t FutosaValue = 0;
    std::array<int, 10> SunpoInput{};
    std::array<double, 10> SunpoHyouji{};
    bool SunpoHenkouSW = false;
    std::array<int32_t, 10> SunpoOld{};
    // The window's copy of the line's dimension cells.
    std::array<int32_t, 10> lineSunpo{};

private:
    std::optional<QPoint> positionAt(int i) const;
    std::optional<int32_t> readValue(const QString& text, Step& step) const;
    void derive(shared::KeisanSikiM& evaluator, Step& step);
    std::array<int32_t, 10>& m_data;
    QList<QPoint> m_positions;
    QString m_formulaList;  // the shape's whole 計算式 as stored
};

} // namespace qmv::shared::entry
