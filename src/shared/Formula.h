#pragma once
// The cut-length formula language of the shapes: a list of up to eight
// assignment formulas ("k=a+b") and a final formula separated by ":", over the
// variables a to j (the dimensions), z (the bar diameter) and r (the circle
// constant). The evaluator keeps the variable table and the assignment
// formulas of the latest list between calls, because the shape input form
// checks a list first and then evaluates it, and reads the assignment formulas
// back afterwards. One evaluator per form; it is not re-entrant.
//
// Messages are returned, not shown, so the computation stays free of screens;
// showSikiMessages() puts them up the way the entry forms expect.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qmv::shared {

struct SikiMessage {
    QString text;
    QString title;
    bool operator==(const SikiMessage&) const = default;
};

struct SikiCheck {
    // 0 valid; 1 bad character, too many formulas or a failed substitution;
    // 2 an assignment formula failed; 3 final formula or operator operand
    // wrong; 4 a number too large.
    int16_t code = 0;
    QList<SikiMessage> messages;  // at most one
    bool ok() const { return code == 0; }
};

struct SikiResult {
    // The cut length as decimal digits ("-" in front when negative); empty
    // when anything failed.
    QString result;
    int16_t checkCode = 0;                 // what the check of the list answered
    std::array<QString, 9> subSiki;        // assignment formulas 1..8 (slot 0 unused)
    QList<SikiMessage> messages;           // at most one
    bool ok() const { return !result.isEmpty(); }
};

class KeisanSikiM {
public:
    KeisanSikiM();

    // The text after the last ":" of the trimmed list (the whole list without one).
    static QString Get_LastSiki(const QString& formulaList);

    // Checks a list, performs its assignment formulas on the variable table as
    // it stands and substitutes the final formula.
    SikiCheck Check_Siki(const QString& formulaList);

    // Binds the variables (names[j]'s first letter gets values[j]), checks the
    // list and evaluates its final formula, rounded half away from zero.
    SikiResult Keisan_Siki(const QString& formulaList, int32_t diameter,
                           const QStringList& names, const std::vector<double>& values);

    // Assignment formula n (1..8) of the latest list checked; "" where none.
    QString SubSiki(int n) const;
    // Current value of a variable 'a'..'z' (0 for anything else).
    double variable(char letter) const;

private:
    enum class Div { Final, Assignment };
    // The value-independent reading of a list.
    struct Parsed {
        struct Assignment {
            int no = 0;
            char letter = 0;
            bool syntaxOk = false;
            std::string expr;  // minus signs already rewritten
        };
        std::array<std::string, 9> subSiki;
        std::vector<Assignment> assignments;  // the non-empty slots in order
        std::string last;
        bool finalOk = false;
    };
    static constexpr qsizetype kParsedCacheSize = 64;

    int16_t checkList(const QString& formulaList, QList<SikiMessage>& messages);
    int16_t parse(const std::string& s, Parsed& parsed, QList<SikiMessage>& messages);
    int16_t run(const Parsed& parsed, QList<SikiMessage>& messages);
    bool checkOperands(const std::string& s, QList<SikiMessage>& messages) const;
    bool performAssignment(const std::string& expr, char letter);
    bool substitute(const std::string& expr, std::string& out);
    bool evaluate(const std::string& text, Div div, double& value);
    void formatValue(double v, std::string& out) const;

    std::array<double, 26> m_vars{};
    int32_t m_diameter = 0;
    std::array<std::string, 9> m_subSiki;
    std::string m_lastSiki;
    std::string m_changedSiki;
    char m_errMarker = ' ';
    int m_failedNo = 0;

    // Working areas kept between calls so an evaluation allocates nothing.
    std::string m_postfix;
    std::array<int, 502> m_digitCounts{};
    QHash<QString, Parsed> m_parsed;
    std::string m_input, m_scratchA, m_scratchB, m_scratchC;
    std::array<std::string, 26> m_valueText;
};

// Shows the messages of a check or an evaluation: critical icon, OK button.
void showSikiMessages(const QList<SikiMessage>& messages);

// The forms' calls: the same operations, with their messages shown.
int16_t Check_Siki(KeisanSikiM& evaluator, const QString& formulaList);
QString Keisan_Siki(KeisanSikiM& evaluator, const QString& formulaList, int32_t diameter,
                    const QStringList& names, const std::vector<double>& values);
inline QString Get_LastSiki(const QString& formulaList) { return KeisanSikiM::Get_LastSiki(formulaList); }

} // namespace qmv::shared
