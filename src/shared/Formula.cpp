/*
 * Evaluates a colon-separated list of up to eight letter assignments and one final formula, and
 * rounds the outcome to a whole number. The text is normalised, split and syntax-checked, and the
 * parsed list is cached. The assignments then run in order, each storing a value that later
 * formulas can use. Letters are replaced by their values as text, and the expanded text is checked
 * again and evaluated through postfix order. Letter values, the split formulas and the error
 * marker live in the evaluator between these steps, so calls on one object must not overlap.
 */
#include "shared/Formula.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"

#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace qmv::shared {

namespace {

// The circle constant as the formulas have always written it: 15 significant
// digits, not the full double.
constexpr const char* kPiText = "3.14159265358979";
// Has the same digits as kPiText, so the "?" operator and the letter r work with one value.
constexpr double kPi15 = 3.14159265358979;
// substitute() refuses a letter value that reaches this size in either direction; for plain
// written numbers checkPiece() gets the same bound by counting eight whole digits.
constexpr double kNumberLimit = 10000000.0;

const QString kTitle = QStringLiteral("計算式エラー");
const QString kMsgRoot = QStringLiteral("ルート演算子#の右側は2でなけばなりません");
const QString kMsgSinCos = QStringLiteral("SinCos演算子?の右側は2でなけばなりません");
const QString kMsgBadChar = QStringLiteral("計算式に不正な文字が含まれます");
const QString kMsgTooMany = QStringLiteral("計算式1～8まで設定できます");
const QString kMsgFinal = QStringLiteral("最終計算式を確認してください");
const QString kMsgNumberTooLong = QStringLiteral("入力されている数値の桁数が大きすぎます");
const QString kMsgBadFormula = QStringLiteral("入力されている計算式が不正です");
const QString kMsgEvalError = QStringLiteral("計算中にエラーが発生しました。");
const QString kMsgResultTooLong = QStringLiteral("結果数値の桁数が大きすぎます");

inline bool isOp(char c)
{
    switch (c) {
    case '+': case '-': case '*': case '/': case '\\': case '#': case '^': case '?': case '|':
        return true;
    default:
        return false;
    }
}
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return c >= 'a' && c <= 'z'; }
inline bool isAlnum(char c) { return isDigit(c) || isLetter(c); }
inline bool isBracket(char c) { return c == '(' || c == ')'; }
// Characters an expression may hold (no "=" or ":").
inline bool isExprChar(char c) { return isAlnum(c) || c == '.' || isOp(c) || isBracket(c); }
// Characters a formula list may hold.
inline bool isListChar(char c) { return isExprChar(c) || c == '=' || c == ':'; }

// Ranks characters for evaluate(). An incoming character pushes out stacked ones of equal or
// higher rank, so operators of one rank run from the left: 8-3-2 is 3 and 2^3^2 is 64. Digits and
// the point keep the default 4, above the operators. "(" ranks highest, so it is stacked without
// pushing anything out; ")" ranks below the operators, so it empties the stack down to its "(".
struct PrecTable {
    std::array<int8_t, 256> p{};
    PrecTable()
    {
        p.fill(4);
        p['+'] = p['-'] = 1;
        p['*'] = p['/'] = p['\\'] = p['#'] = p['?'] = p['|'] = 2;
        p['^'] = 3;
        p['('] = 5;
        p[')'] = 0;
        p[0] = -1;  // bottom marker of the operator stack
    }
};
const PrecTable kPrec;

// Text after spaces are removed and letters lower-cased. Characters outside
// ASCII can never be valid, so they become a byte that every check refuses.
void normalise(const QString& text, std::string& s)
{
    s.clear();
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        // Only the plain space is dropped, so "1 2" reads as 12, while a tab stays in and is
        // refused later as a bad character.
        if (u == u' ')
            continue;
        if (u >= 128) {
            s.push_back('\x01');
            continue;
        }
        char c = static_cast<char>(u);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        s.push_back(c);
    }
}

// The leading number of a run of digits and points, as the runtime reads it:
// digits, one point, digits; anything else ends the number.
double leadingNumber(const char* p, const char* end)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* start = p;
    // "12.50" is gathered as 1250 with two decimals and divided by 100. Leading zeros do not count
    // as significant, so 0.05 has one significant digit and two decimals.
    uint64_t mant = 0;
    int significant = 0, decimals = 0;
    bool point = false, exact = true;
    for (; p < end; ++p) {
        const char c = *p;
        if (isDigit(c)) {
            if (mant != 0 || c != '0')
                ++significant;
            if (significant > 15)
                exact = false;
            else
                mant = mant * 10 + static_cast<uint64_t>(c - '0');
            if (point)
                ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Up to 15 digits over a power of ten that a double holds exactly: one
    // correctly rounded division gives the same double as the C library.
    if (exact && decimals <= 22)
        return static_cast<double>(mant) / kPow10[decimals];
    // The digits lie inside a longer buffer with no terminator after them, so strtod gets a copy.
    // It reads the number afresh, and the incomplete mantissa is not used.
    const std::string buf(start, static_cast<size_t>(p - start));
    return std::strtod(buf.c_str(), nullptr);
}

// Whole number by the conversion rules (halves to even) within 32 bits.
inline bool toLong(double v, int64_t& out)
{
    if (!std::isfinite(v))
        return false;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range is tested after
    // rounding, so 2147483647.4 still passes.
    const double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0)
        return false;
    out = static_cast<int64_t>(r);
    return true;
}

// "-" at the start or after "(" becomes a subtraction from 0; "()" holds 0.
void rewriteMinus(std::string& s, std::string& tmp)
{
    // evaluate() knows only operators with two operands, so "-3+(-2)" becomes "0-3+(0-2)" and "()"
    // becomes "(0)". The scan avoids copying a text that needs no change. tmp must be a different
    // string from s, because the two are swapped at the end.
    bool needs = !s.empty() && s[0] == '-';
    for (size_t i = 0; !needs && i + 1 < s.size(); ++i)
        needs = s[i] == '(' && (s[i + 1] == '-' || s[i + 1] == ')');
    if (!needs)
        return;
    tmp.clear();
    if (!s.empty() && s[0] == '-')
        tmp.push_back('0');
    for (size_t i = 0; i < s.size(); ++i) {
        tmp.push_back(s[i]);
        if (s[i] == '(' && i + 1 < s.size() && (s[i + 1] == '-' || s[i + 1] == ')'))
            tmp.push_back('0');
    }
    s.swap(tmp);
}

// Syntax before substitution.
bool checkSikiMoji(const std::string& e)
{
    // Brackets are only counted here, so "1)+(2" passes; evaluate() refuses it when the ")" drops
    // the bottom of its stack.
    int open = 0, close = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        if (!isExprChar(c))
            return false;
        if (c == '(')
            ++open;
        else if (c == ')')
            ++close;
        if (i > 0) {
            const char p = e[i - 1];
            if (isOp(p) && isOp(c))
                return false;
            // A letter beside a digit or another letter would run together with it once values are
            // put in: with a at 5, "2a" would read as 25.
            if (isAlnum(p) && isAlnum(c) && !(isDigit(p) && isDigit(c)))
                return false;
        }
    }
    return open == close;
}

// Syntax after substitution: brackets only next to operators or brackets.
bool checkChangeSiki(const std::string& e)
{
    for (size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        if (!isExprChar(c))
            return false;
        if (i > 0) {
            const char p = e[i - 1];
            // No multiplication is implied: "2(3)" is refused here, and "(2)3" by the next test.
            if (c == '(' && !isOp(p) && p != '(')
                return false;
            if (c != '(' && p == ')' && !isOp(c) && c != ')')
                return false;
        }
    }
    return true;
}

void appendInt(std::string& out, int64_t v)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

enum class Piece { Fits, TooLarge, Unreadable };

// The number a piece between operators reads as, its brackets left out, the
// way the runtime's Val reads a text: digits, one point, then an exponent
// after "e" or "d"; anything else ends the number, so a letter reads as 0.
// Numbers in a formula must stay below ten million; a number too large for a
// double at all is an error of its own.
Piece checkPiece(const char* p, const char* end)
{
    // Brackets inside a piece are stepped over, so "12(34)" counts as four digits.
    auto skip = [end](const char* r) {
        while (r < end && isBracket(*r))
            ++r;
        return r;
    };
    int whole = 0;  // significant digits before the point
    const char* r = skip(p);
    // Leading zeros do not count: 00000012 has two significant digits and fits, while 10000000 has
    // eight and is too large.
    for (; r < end && isDigit(*r); r = skip(r + 1))
        if (whole > 0 || *r != '0')
            ++whole;
    if (r < end && *r == '.')
        for (r = skip(r + 1); r < end && isDigit(*r); r = skip(r + 1)) {
        }
    // The letter starts an exponent only when a digit follows it. "1(e)9" therefore reads as 1e9
    // and is too large, and "1(e)400" overflows a double and is unreadable.
    const char* x = r < end && (*r == 'e' || *r == 'd') ? skip(r + 1) : end;
    if (x >= end || !isDigit(*x))
        return whole >= 8 ? Piece::TooLarge : Piece::Fits;

    // An exponent: the value decides.
    std::string text;
    for (const char* c = p; c < r; ++c)
        if (!isBracket(*c))
            text.push_back(*c);
    // strtod does not know "d" as an exponent mark, so both letters are written as "e".
    text.push_back('e');
    for (; x < end && isDigit(*x); x = skip(x + 1))
        text.push_back(*x);
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(v))
        return Piece::Unreadable;
    return v >= kNumberLimit ? Piece::TooLarge : Piece::Fits;
}

} // namespace

KeisanSikiM::KeisanSikiM()
{
    m_postfix.reserve(512);
    m_scratchA.reserve(256);
    m_scratchB.reserve(256);
}

QString KeisanSikiM::Get_LastSiki(const QString& formulaList)
{
    // Trim removes blanks only, as the runtime's Trim does.
    qsizetype b = 0, e = formulaList.size();
    while (b < e && formulaList.at(b) == u' ')
        ++b;
    while (e > b && formulaList.at(e - 1) == u' ')
        --e;
    const QString t = formulaList.mid(b, e - b);
    // Only the outer blanks are gone: "a=1: A*2 " gives " A*2", with the inner blank and the
    // letter case kept.
    const qsizetype colon = t.lastIndexOf(u':');
    return colon < 0 ? t : t.mid(colon + 1);
}

QString KeisanSikiM::SubSiki(int n) const
{
    if (n < 1 || n > 8)
        return {};
    return QString::fromLatin1(m_subSiki[static_cast<size_t>(n)]);
}

double KeisanSikiM::variable(char letter) const
{
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    return isLetter(letter) ? m_vars[static_cast<size_t>(letter - 'a')] : 0.0;
}

bool KeisanSikiM::checkOperands(const std::string& s, QList<SikiMessage>& messages) const
{
    const size_t n = s.size();
    // The right side of these operators is a selector and not a free number: "9#2" passes, "9#25"
    // and "9#a" do not. All "#" are tested before any "?", so a list with both wrong reports only
    // the root message.
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == '#') {
            if (i + 1 >= n || s[i + 1] != '2' || (i + 2 < n && isDigit(s[i + 2]))) {
                messages.append({kMsgRoot, kTitle});
                return false;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == '?') {
            if (i + 1 >= n || (s[i + 1] != '1' && s[i + 1] != '2') || (i + 2 < n && isDigit(s[i + 2]))) {
                messages.append({kMsgSinCos, kTitle});
                return false;
            }
        }
    }
    return true;
}

SikiCheck KeisanSikiM::Check_Siki(const QString& formulaList)
{
    SikiCheck r;
    // Uses the letter values and diameter the object holds at this moment. They are not cleared
    // first, and assignments that succeed overwrite their letters.
    r.code = checkList(formulaList, r.messages);
    return r;
}

int16_t KeisanSikiM::checkList(const QString& formulaList, QList<SikiMessage>& messages)
{
    // What a list says apart from its values is worked out once per list
    // text; a list whose characters or operands are wrong is not kept.
    auto it = m_parsed.find(formulaList);
    // The key is the text as given, so the same formulas with other spacing form a separate entry.
    // Wrong syntax inside one formula does not keep a list out of the cache: it is stored as a
    // flag, which run() reports.
    if (it == m_parsed.end()) {
        normalise(formulaList, m_input);
        Parsed parsed;
        const int16_t code = parse(m_input, parsed, messages);
        if (code != 0)
            return code;
        // A full cache is emptied as a whole. The iterator is set after that, so it refers to the
        // new entry.
        if (m_parsed.size() >= kParsedCacheSize)
            m_parsed.clear();
        it = m_parsed.insert(formulaList, std::move(parsed));
    } else {
        // A cache hit skips parse(), so the members parse() would have set are put back here;
        // without this SubSiki() would answer with the formulas of another list.
        m_errMarker = ' ';
        for (size_t n = 1; n <= 8; ++n)
            m_subSiki[n] = it->subSiki[n];
        m_lastSiki = it->last;
    }
    return run(*it, messages);
}

// Answers 0, 1 for a bad character or too many formulas, or 3 for a wrong operand of "#" or "?".
// The operands are tested first, so their message wins over that of a bad character.
int16_t KeisanSikiM::parse(const std::string& s, Parsed& parsed, QList<SikiMessage>& messages)
{
    m_errMarker = ' ';
    if (!checkOperands(s, messages))
        return 3;

    // Split the list into assignment formulas and the final formula.
    for (size_t n = 1; n <= 8; ++n)
        m_subSiki[n].clear();
    // "a=2:b=a*3:b+1" puts "a=2" in slot 1, "b=a*3" in slot 2 and leaves "b+1" as the final
    // formula. A list ending in a colon has an empty final formula, which run() refuses.
    size_t slot = 0, start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (!isListChar(c)) {
            messages.append({kMsgBadChar, kTitle});
            return 1;
        }
        if (c == ':') {
            if (slot == 8) {
                messages.append({kMsgTooMany, kTitle});
                return 1;
            }
            m_subSiki[++slot].assign(s, start, i - start);
            start = i + 1;
        }
    }
    m_lastSiki.assign(s, start, std::string::npos);

    // The syntax of each assignment formula: one letter that may be
    // assigned, "=", an expression that passes the first check.
    for (int n = 1; n <= 8; ++n) {
        const std::string& f = m_subSiki[static_cast<size_t>(n)];
        parsed.subSiki[static_cast<size_t>(n)] = f;
        // An empty slot still uses up its number, so the number in an error message matches the
        // position in the list.
        if (f.empty())
            continue;
        Parsed::Assignment a;
        a.no = n;
        a.letter = f[0];
        // r and z cannot be assigned, because substitute() fills them with the circle constant and
        // the diameter. The "=" must be the second character; a further one fails in
        // checkSikiMoji().
        a.syntaxOk = isLetter(a.letter) && a.letter != 'r' && a.letter != 'z' && f.find('=') == 1;
        if (a.syntaxOk) {
            a.expr.assign(f, 2, std::string::npos);
            a.syntaxOk = !a.expr.empty() && checkSikiMoji(a.expr);
            if (a.syntaxOk)
                rewriteMinus(a.expr, m_scratchB);
        }
        parsed.assignments.push_back(std::move(a));
    }
    parsed.last = m_lastSiki;
    parsed.finalOk = !m_lastSiki.empty() && checkSikiMoji(m_lastSiki);
    return 0;
}

// Answers 0 when m_changedSiki is ready for evaluate(), 2 for a failing assignment, 4 for a number
// or letter value that is too large, 3 for a final formula with wrong syntax and 1 when it cannot
// be expanded for another reason. It runs for cached lists too, because the outcome depends on the
// letter values.
int16_t KeisanSikiM::run(const Parsed& parsed, QList<SikiMessage>& messages)
{
    // The marker tells why substitute() refused: a letter names the variable that is too large,
    // "9" stands for a number written in the formula, and a blank leaves the caller to add its
    // general message.
    auto markerMessage = [&]() -> bool {
        if (isLetter(m_errMarker)) {
            messages.append({QStringLiteral("入力されている ") + QChar::fromLatin1(m_errMarker)
                                 + QStringLiteral(" の数値の桁数が大きすぎます"),
                             kTitle});
            return true;
        }
        if (m_errMarker == '9') {
            messages.append({kMsgNumberTooLong, kTitle});
            return true;
        }
        return false;
    };

    // Assignment formulas, in order; empty slots are skipped.
    m_failedNo = 0;
    for (const Parsed::Assignment& a : parsed.assignments) {
        if (!a.syntaxOk || !performAssignment(a.expr, a.letter)) {
            m_failedNo = a.no;
            if (markerMessage())
                return 4;
            messages.append({QStringLiteral("計算式 %1 を確認してください").arg(a.no),
                             QStringLiteral("計算式%1エラー").arg(a.no)});
            return 2;
        }
    }

    if (!parsed.finalOk) {
        messages.append({kMsgFinal, kTitle});
        return 3;
    }
    if (!substitute(parsed.last, m_changedSiki)) {
        if (markerMessage())
            return 4;
        messages.append({kMsgBadFormula, kTitle});
        return 1;
    }
    // Negative values arrive in the text as "(-5)" and evaluate() needs "(0-5)", so this has to
    // follow the substitution.
    rewriteMinus(m_changedSiki, m_scratchB);
    if (m_changedSiki.empty() || !checkChangeSiki(m_changedSiki)) {
        messages.append({kMsgFinal, kTitle});
        return 3;
    }
    if (!checkOperands(m_changedSiki, messages))
        return 3;
    // The final formula is expanded but not calculated at this point; an error in its arithmetic
    // appears only in Keisan_Siki().
    return 0;
}

bool KeisanSikiM::performAssignment(const std::string& expr, char letter)
{
    // expr belongs to the cached list and must stay unchanged, so the expansion gets its own
    // buffer. It is not m_scratchB, which rewriteMinus() needs as its second string.
    std::string& changed = m_scratchC;
    if (!substitute(expr, changed))
        return false;
    rewriteMinus(changed, m_scratchB);
    if (changed.empty() || !checkChangeSiki(changed))
        return false;
    double v = 0;
    if (!evaluate(changed, Div::Assignment, v))
        return false;
    // Stored only after success, for the formulas that follow: in "a=2:b=a*3:b+1" b becomes 6 and
    // the final text is "6+1".
    m_vars[static_cast<size_t>(letter - 'a')] = v;
    return true;
}

void KeisanSikiM::formatValue(double v, std::string& out) const
{
    out.clear();
    if (v == 0) {
        out.push_back('0');
        return;
    }
    const bool negative = v < 0;
    const double a = std::fabs(v);
    // The brackets keep the minus from standing beside another operator: "3-x" with x at -5
    // becomes "3-(-5)".
    if (negative)
        out += "(-";
    if (a < 1e15 && a == std::floor(a)) {
        appendInt(out, static_cast<int64_t>(a));
    } else {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::general, 15);
        const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
        // evaluate() cannot read an exponent. 0.00001234 comes out as 1.234e-05, so exp10 is -5,
        // 19 decimals are written, and dropping the zeros leaves 0.00001234.
        if (text.find('e') != std::string_view::npos) {
            // Too small for the plain form within 15 digits: write every
            // decimal needed for 15 significant digits, then drop trailing zeros.
            const int exp10 = static_cast<int>(std::floor(std::log10(a)));
            const int decimals = std::min(340, std::max(0, 14 - exp10));
            std::string big(static_cast<size_t>(decimals) + 32, '\0');
            const int n = std::snprintf(big.data(), big.size(), "%.*f", decimals, a);
            big.resize(static_cast<size_t>(n));
            if (big.find('.') != std::string::npos) {
                while (!big.empty() && big.back() == '0')
                    big.pop_back();
                if (!big.empty() && big.back() == '.')
                    big.pop_back();
            }
            out += big;
        } else {
            out += text;
        }
    }
    if (negative)
        out.push_back(')');
}

bool KeisanSikiM::substitute(const std::string& expr, std::string& out)
{
    // Numbers written in the formula: every piece between operators, brackets
    // left out, must stay below ten million.
    {
        const char* p = expr.data();
        const char* end = p + expr.size();
        while (p < end) {
            const char* q = p;
            while (q < end && !isOp(*q))
                ++q;
            switch (checkPiece(p, q)) {
            case Piece::Fits:
                break;
            case Piece::TooLarge:
                m_errMarker = '9';
                return false;
            case Piece::Unreadable:
                return false;  // the marker stays as it is
            }
            p = q < end ? q + 1 : end;
        }
    }

    // Letters are tested in alphabetical order and not in order of use, so with both a and c too
    // large the message names a. out is still untouched when this fails.
    uint32_t present = 0;
    for (char c : expr)
        if (isLetter(c))
            present |= 1u << (c - 'a');
    for (int l = 0; l < 26; ++l) {
        if (!(present & (1u << l)))
            continue;
        const double v = m_vars[static_cast<size_t>(l)];
        if (v >= kNumberLimit || v <= -kNumberLimit) {
            m_errMarker = static_cast<char>('a' + l);
            return false;
        }
    }

    // A letter used several times is formatted once per call; a set bit means its text in
    // m_valueText is current.
    uint32_t formatted = 0;
    out.clear();
    for (char c : expr) {
        if (!isLetter(c)) {
            out.push_back(c);
            continue;
        }
        if (c == 'r') {
            out += kPiText;
        } else if (c == 'z') {
            appendInt(out, m_diameter);
        } else {
            const auto l = static_cast<size_t>(c - 'a');
            if (!(formatted & (1u << l))) {
                formatValue(m_vars[l], m_valueText[l]);
                formatted |= 1u << l;
            }
            out += m_valueText[l];
        }
    }
    return true;
}

bool KeisanSikiM::evaluate(const std::string& text, Div div, double& value)
{
    // Pass 1: postfix order. Digits have a precedence above every operator,
    // so each digit pushes the one before it out: the characters of a number
    // reach the output in order, and how many belong to each operand is
    // counted separately.
    constexpr int kStackTop = 500;
    constexpr size_t kOutputMax = 500;
    char stack[kStackTop + 1];
    int sp = 0;
    stack[0] = 0;
    m_postfix.clear();
    // Entry k holds the length of operand k, counting digits and points. "12+3" gives the lengths
    // 2 and 1 and the postfix text "123+", which could not be split without them.
    m_digitCounts[0] = 0;
    size_t k = 0;

    for (const char c : text) {
        if (isOp(c)) {
            if (k + 1 >= m_digitCounts.size())
                return false;  // more operators than the text can hold
            m_digitCounts[++k] = 0;
        } else if (!isBracket(c)) {
            ++m_digitCounts[k];
        }
        const int pc = kPrec.p[static_cast<unsigned char>(c)];
        for (;;) {
            if (sp < 0)
                return false;  // a ")" dropped the bottom of the stack
            const char top = stack[sp];
            // An open bracket stops the popping whatever its rank. For "3*(2+4)" the ")" pushes
            // out "4" and "+", the end of the text pushes out "*", and the postfix text is
            // "324+*".
            if (pc <= kPrec.p[static_cast<unsigned char>(top)] && top != '(') {
                if (m_postfix.size() >= kOutputMax)
                    return false;
                m_postfix.push_back(top);
                --sp;
            } else {
                break;
            }
        }
        if (c != ')') {
            if (sp >= kStackTop)
                return false;
            stack[++sp] = c;
        } else {
            // The ")" is not stacked; this step removes its "(". With none left it removes the
            // bottom marker, and sp turns negative.
            --sp;
        }
    }
    if (sp < 0)
        return false;
    while (sp > 0) {
        if (m_postfix.size() >= kOutputMax)
            return false;
        m_postfix.push_back(stack[sp--]);
    }

    const size_t operands = k;

    // Pass 2: evaluate.
    double vals[kOutputMax];
    size_t vsp = 0;
    size_t consumed = 0;
    k = 0;
    const char* numStart = nullptr;
    const char* out = m_postfix.data();
    const size_t n = m_postfix.size();
    for (size_t i = 0; i < n; ++i) {
        const char t = out[i];
        const size_t p = i + 1;
        if (isDigit(t) || t == '.') {
            if (!numStart)
                numStart = out + i;
            if (k > operands)
                return false;
            // consumed counts the characters of finished numbers and operators, so the current
            // number ends at consumed plus its length. In "123+" the first number ends at position
            // 2 and the second at position 3.
            if (p == consumed + static_cast<size_t>(m_digitCounts[k])) {
                if (vsp >= kOutputMax)
                    return false;
                vals[vsp++] = leadingNumber(numStart, out + i + 1);
                consumed += static_cast<size_t>(m_digitCounts[k]);
                ++k;
                numStart = nullptr;
            }
            continue;
        }
        ++consumed;
        numStart = nullptr;
        if (!isOp(t))
            continue;
        if (vsp < 2)
            return false;
        const double b = vals[--vsp];
        const double a = vals[vsp - 1];
        double r = 0;
        switch (t) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        case '/':
            // In the final formula a division by zero gives back the dividend, so 5/0 is 5; in an
            // assignment it makes the formula fail.
            if (div == Div::Final) {
                r = b == 0 ? a : a / b;
            } else {
                if (b == 0)
                    return false;
                // Rounded on the exact quotient of the two numbers: the
                // printed digits of a double quotient stop short of the eighth
                // decimal from ten million up.
                r = vb::RoundedQuotient(a, b, 8);
            }
            break;
        case '\\': {
            int64_t A = 0, B = 0;
            // The dividend is rounded down and the divisor to the nearest whole number before
            // dividing: 7.9 by 2 becomes 7 by 2 and gives 3.
            if (!toLong(std::floor(a), A) || !toLong(b, B) || B == 0)
                return false;
            r = static_cast<double>(A / B);  // truncated toward zero
            if (r > 2147483647.0)
                return false;
            break;
        }
        // The right operand only selects the root and does not enter the result. The sign of the
        // left one is ignored, so (0-9)#2 is 3.
        case '#': r = std::sqrt(std::fabs(a)); break;
        case '?': {
            int64_t X = 0;
            // Selector 2 adds 90 degrees, which turns the sine into a cosine: 60?2 takes the sine
            // of 150 degrees, 0.5. The angle is rounded to whole degrees.
            if (!toLong(b == 2 ? a + 90 : a, X))
                return false;
            const int64_t deg = X % 180;  // sign of the dividend
            r = std::sin(static_cast<double>(deg) * kPi15 / 180);
            break;
        }
        case '|': {
            int64_t A = 0, B = 0;
            if (!toLong(a, A) || !toLong(b, B) || B == 0)
                return false;
            if (A == std::numeric_limits<int32_t>::min() && B == -1)
                return false;
            const int64_t R = A % B;
            const int64_t Q = A / B;
            // Goes to the nearer multiple of b. 17|5 has quotient 3 and remainder 2, and 2.5 is
            // more than 2, so it gives 15; 18|5 has remainder 3 and gives 20. An exact half, as in
            // 15|10, goes up to 20.
            r = (b / 2 > static_cast<double>(R)) ? static_cast<double>(Q) * b : static_cast<double>(Q + 1) * b;
            break;
        }
        case '^': r = std::pow(a, b); break;
        default: break;
        }
        // Stops on overflow and on powers without a real value, such as (0-8)^0.5.
        if (!std::isfinite(r))
            return false;
        vals[vsp - 1] = r;
    }
    if (vsp == 0)
        return false;
    value = vals[0];
    return true;
}

SikiResult KeisanSikiM::Keisan_Siki(const QString& formulaList, int32_t diameter,
                                    const QStringList& names, const std::vector<double>& values)
{
    // Clears what an earlier call or its assignments left behind; a letter without a value counts
    // as 0.
    m_vars.fill(0.0);
    m_diameter = diameter;
    for (qsizetype j = 0; j < names.size(); ++j) {
        const QString& name = names.at(j);
        // Only the first character of a name counts, in either case. Names without a value are
        // skipped, and of two names with the same letter the later one wins.
        if (name.isEmpty() || static_cast<size_t>(j) >= values.size())
            continue;
        char16_t u = name.at(0).unicode();
        if (u >= u'A' && u <= u'Z')
            u = static_cast<char16_t>(u - u'A' + u'a');
        if (u >= u'a' && u <= u'z')
            m_vars[static_cast<size_t>(u - u'a')] = values[static_cast<size_t>(j)];
    }

    SikiResult r;
    r.checkCode = checkList(formulaList, r.messages);
    // Copied before the code is tested, so the caller gets the split formulas even when the check
    // fails.
    for (size_t n = 1; n <= 8; ++n)
        if (!m_subSiki[n].empty())
            r.subSiki[n] = QString::fromLatin1(m_subSiki[n]);
    if (r.checkCode != 0)
        return r;

    double x = 0;
    if (!evaluate(m_changedSiki, Div::Final, x)) {
        r.messages.append({kMsgEvalError, kTitle});
        return r;
    }
    if (x < -2147483648.0 || x > 2147483647.0) {
        r.messages.append({kMsgResultTooLong, kTitle});
        return r;
    }
    const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
    // Halves move away from zero, unlike in toLong(): 2.5 gives 3 and -2.5 gives -3.
    const int64_t y = static_cast<int64_t>(std::trunc(x + 0.5 * sign));
    r.result = QString::number(y);
    return r;
}

void showSikiMessages(const QList<SikiMessage>& messages)
{
    // The evaluator itself only collects messages; the boxes appear here, so a caller that wants
    // none uses the class directly.
    for (const SikiMessage& m : messages)
        MsgBox(m.text, Mb::Critical + Mb::OKOnly, m.title);
}

int16_t Check_Siki(KeisanSikiM& evaluator, const QString& formulaList)
{
    const SikiCheck c = evaluator.Check_Siki(formulaList);
    showSikiMessages(c.messages);
    return c.code;
}

QString Keisan_Siki(KeisanSikiM& evaluator, const QString& formulaList, int32_t diameter,
                    const QStringList& names, const std::vector<double>& values)
{
    const SikiResult r = evaluator.Keisan_Siki(formulaList, diameter, names, values);
    showSikiMessages(r.messages);
    return r.result;
}

} // namespace qmv::shared
