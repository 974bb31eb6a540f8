/*
 * Turns what the registration form holds into a row of the register, a site database file and the
 * session's current project. The free functions check and convert the entries and open no database
 * themselves. ProjectRegistration does the writing: both of its saves build a SlotWrite and pass
 * it to writeWithSiteDatabase, which compares, writes and makes the file under one transaction.
 * The session is touched only after that commit, so a refused save leaves the current project as
 * it was. The saves do not run the name checks, so a caller that needs them runs them first.
 */
#include "zoriri/engine/project/Registration.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "zoriri/engine/project/CustomerRepository.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <vector>

namespace qmv::zoriri::project {

namespace {

const QString kConfirmTitle = QStringLiteral("入力確認");

// The columns the registration form shows and saves.
bool sameRegistration(const ProjectSlot& a, const ProjectSlot& b)
{
    // Null and a value count as different: a split stored as Null does not equal a stored 50,
    // although splitOr50 reads both as 50. Number and data path are left out because a SlotWrite
    // cannot set them.
    return a.name == b.name && a.longName == b.longName && a.split == b.split && a.customerCode == b.customerCode
        && a.grades == b.grades && a.supplyForm == b.supplyForm && a.makerNo == b.makerNo && a.siteNo == b.siteNo
        && a.foremanNo == b.foremanNo && a.shapePattern == b.shapePattern;
}

} // namespace

const QString kSlotChangedMessage = QStringLiteral(
    "この工事は、この画面を開いた後に他のプログラムで変更されました。\n"
    "変更を上書きしないよう、登録を取りやめて最新の内容を読み込み直します。\n"
    "内容を確かめてから、もう一度登録して下さい。");

SlotChangedError::SlotChangedError()
    : DbError("the project slot was changed by another program since it was loaded")
{
}

QString trimEnd(const QString& text)
{
    // isSpace also takes the full-width space, so Japanese blanks at the end go too, while leading
    // blanks stay. A text of blanks only counts n down to 0 and comes back empty.
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

int32_t boxNumber(const QString& text)
{
    const double v = vb::Val(text);
    // The range is tested on the double, before any rounding, so 2147483647.4 already gives 0.
    if (!std::isfinite(v) || v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return 0;
    try {
        return vb::CLng(v);
    } catch (const vb::OverflowError&) {
        return 0;
    }
}

std::optional<Refusal> checkRegistrationNames(const RegistrationEntries& e)
{
    if (e.shortName.isEmpty())
        return Refusal{QStringLiteral("工事名が入力されていません"), kConfirmTitle, QStringLiteral("txtKojNa")};
    // The limits count bytes, not characters: 20 characters of two bytes each make 40 and just
    // pass.
    if (vb::LenB(e.shortName.trimmed()) > 40)
        return Refusal{QStringLiteral("工事名は２０文字以上入力できません"), kConfirmTitle, QStringLiteral("txtKojNa")};
    if (vb::LenB(trimEnd(e.longName1)) > 100)
        return Refusal{QStringLiteral("工事名は５０文字以上入力できません"), kConfirmTitle, QStringLiteral("txtKojLongNa")};
    if (e.shippingDateMode) {
        // The columns are long integers: text that is no whole number in range
        // would otherwise be stored as a different number.
        static const QRegularExpression whole(QStringLiteral("^\\s*\\d{0,9}\\s*$"));
        // Nine digits at most, so the largest entry, 999999999, fits 32 bits. An empty box passes
        // too, and boxNumber makes it 0. Without the Unicode option \d takes ASCII digits only, so
        // full-width digits are refused.
        if (!whole.match(e.siteNo).hasMatch())
            return Refusal{QStringLiteral("現場番号は半角数字で入力して下さい。"), kConfirmTitle, QStringLiteral("Text1")};
        if (!whole.match(e.foremanNo).hasMatch())
            return Refusal{QStringLiteral("職長番号は半角数字で入力して下さい。"), kConfirmTitle, QStringLiteral("Text2")};
    }
    return std::nullopt;
}

const QString kRefusedNameChars = QStringLiteral("!#$%&',./\"\\\u00A5");
const QString kRefusedNameMessage = QStringLiteral("次の文字は、入力できません　! # $ % & ' , . / \"");

std::optional<Refusal> checkNameCharacters(const RegistrationEntries& e)
{
    // The texts are references into the entries, so this list must not outlive them.
    struct Name {
        const QString& text;
        const char* label;
        const char* box;
    };
    std::vector<Name> names = {{e.shortName, "表示用工事名", "txtKojNa"}, {e.longName1, "工事名", "txtKojLongNa"}};
    // In one-line mode composeFormalName ignores the second box, so what is left in it must not
    // block a registration.
    if (!e.oneLine)
        names.push_back({e.longName2, "工事名", "txtKojLongNa2"});
    for (const Name& n : names) {
        for (const QChar c : n.text) {
            if (kRefusedNameChars.contains(c))
                return Refusal{kRefusedNameMessage, QStringLiteral("入力エラー"), QString::fromLatin1(n.box)};
            if (c.category() == QChar::Other_Control)
                return Refusal{QString::fromUtf8(n.label)
                                   + QStringLiteral(" に見えない文字（タブなどの制御文字）があります。消してから登録して下さい。"),
                               QStringLiteral("入力エラー"), QString::fromLatin1(n.box)};
        }
    }
    return std::nullopt;
}

FormalName composeFormalName(bool oneLine, const QString& line1, const QString& line2)
{
    // Trailing blanks go before the length is taken, so the split falls exactly where the second
    // line starts: "ABC  " and "DEF" give "ABCDEF" with split 3.
    const QString first = trimEnd(line1);
    if (oneLine)
        return {first, kOneLineSplit};
    return {first + trimEnd(line2), static_cast<int32_t>(first.size())};
}

int32_t shapePatternToStore(const QString& text, const std::function<QString(int32_t)>& patternName)
{
    const double v = vb::Val(text);
    // The bounds are those of rounding with halves going to the even number: -0.5 becomes 0 and is
    // let through, while 999.5 would become 1000 and is stopped here.
    if (!std::isfinite(v) || v < -0.5 || v >= 999.5)
        return 0;
    const int32_t p = vb::CLng(v);
    if (p < 0 || p > 999)
        return 0;
    // An empty function object is tested first, since calling one would throw.
    if (!patternName || patternName(p).isEmpty())
        return 0;
    return p;
}

SlotWrite ProjectRegistration::commonWrite(const RegistrationEntries& e) const
{
    // Formal name, split and shape pattern stay unset here and are the caller's to fill; a field
    // still unset at the write keeps its stored value.
    SlotWrite w;
    w.name = e.shortName;
    w.customerCode = boxNumber(e.customerCode);
    w.grades = e.grades;
    w.supplyForm = e.supplyForm;
    // Outside this mode both numbers keep what the row holds.
    if (e.shippingDateMode) {
        w.siteNo = boxNumber(e.siteNo);
        w.foremanNo = boxNumber(e.foremanNo);
    }
    // An empty maker box keeps the stored number, whereas an empty customer box above stores 0.
    if (!e.makerNo.isEmpty())
        w.makerNo = boxNumber(e.makerNo);
    return w;
}

QString ProjectRegistration::lookUpCustomerName(int32_t code, const QString& fallback)
{
    if (!m_kyaku)
        return fallback;
    std::optional<Customer> c;
    try {
        c = CustomerRepository(*m_kyaku).find(code);
    } catch (const DbError&) {
        // The slot is written by now: a customer database that fails only
        // here leaves the name the form showed, as without one. The form
        // has said the file cannot be read where it read it.
        return fallback;
    }
    if (!c)
        return fallback;
    return c->text(Customer::Name);
}

bool ProjectRegistration::writeWithSiteDatabase(const RegistrationEntries& e, const SlotWrite& w)
{
    const int32_t slotNo = e.slotNo;
    // Checked before the transaction starts, so a number outside the 500 slots touches neither the
    // row nor a file.
    if (slotNo < 1 || slotNo > kSlotCount)
        throw DbError(QStringLiteral("工事No %1 は登録できません（１～５００）。").arg(slotNo).toStdString());
    Transaction tx(m_torvel);
    ProjectRegister reg(m_torvel);
    // The transaction holds the write lock from its start, so no other
    // program can save between this comparison and the write.
    if (e.loaded) {
        const auto stored = reg.find(slotNo);
        // A row that has disappeared counts as changed too. The throw leaves before the commit, so
        // nothing is stored.
        if (!stored || !sameRegistration(*stored, *e.loaded))
            throw SlotChangedError();
    }
    const bool found = reg.write(slotNo, w);
    // The row and the file go together: without a site database the slot
    // could not be opened, so a failed copy undoes the row as well.
    ensureSiteDatabase(siteDatabaseName(slotNo));
    tx.commit();
    return found;
}

void ProjectRegistration::registerSlot(const RegistrationEntries& e,
                                       const std::function<QString(int32_t)>& patternName)
{
    const FormalName formal = composeFormalName(e.oneLine, e.longName1, e.longName2);
    SlotWrite w = commonWrite(e);
    w.longName = formal.text;
    w.split = formal.split;
    w.shapePattern = shapePatternToStore(e.shapePattern, patternName);

    // Anything thrown in here leaves the session untouched, because its fields are set only below.
    const bool found = writeWithSiteDatabase(e, w);
    Session& s = m_session;
    if (found) {
        // The first line as typed names the project; a project registered
        // with its short name only keeps that name rather than none.
        s.CurKojNa = e.longName1.isEmpty() ? e.shortName.trimmed() : e.longName1;
        s.CurKojLongNa = formal.text.trimmed();
        s.CurKojKugiriSu = formal.split;
        s.CurTorihikiCd = boxNumber(e.customerCode);
        s.CurTorihikiNa = e.customerName;
    }
    // Runs after the block above, so for a row that was found it looks up the code just saved and
    // falls back to the name the form showed.
    s.CurTorihikiNa = lookUpCustomerName(s.CurTorihikiCd, s.CurTorihikiNa);
    s.SentakuDBMei = selectedSiteDatabaseName(e.slotNo);
    // The file exists by now, as the save above made it when it was missing.
    s.dbGenba = DatabaseRegistry::open(siteDatabasePath(s.SentakuDBMei), false);
    // The box text always arrives as a set value, so an empty box writes the default notation
    // rather than keeping the old one. The result is not looked at: the registration stands even
    // when the symbols could not be updated.
    ensureMaterialSymbols(*s.dbGenba, e.highStrength);
}

std::optional<ProjectSlot> ProjectRegistration::saveBeforeCustomerAdd(const RegistrationEntries& e)
{
    const FormalName formal = composeFormalName(e.oneLine, e.longName1, e.longName2);
    // The shape pattern is not set in this save, so the row keeps its stored one. The site
    // database is made but not opened into the session.
    SlotWrite w = commonWrite(e);
    w.longName = formal.text;
    w.split = formal.split;

    const bool found = writeWithSiteDatabase(e, w);
    Session& s = m_session;
    if (found) {
        s.CurKojNa = e.shortName.trimmed();
        s.CurTorihikiCd = boxNumber(e.customerCode);
        s.CurTorihikiNa = e.customerName;
    }
    s.CurTorihikiNa = lookUpCustomerName(s.CurTorihikiCd, s.CurTorihikiNa);
    s.SentakuDBMei = selectedSiteDatabaseName(e.slotNo);
    // Read back after the commit so that the form can take it as its new loaded row; with the old
    // one, the next save would see this save as another program's change.
    return ProjectRegister(m_torvel).find(e.slotNo);
}

} // namespace qmv::zoriri::project
