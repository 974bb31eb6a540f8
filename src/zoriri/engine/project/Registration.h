#pragma once
// Registering a project slot: the checks of the register command, the formal
// name with its split point, the slot row, the site database with its
// material symbols, and the save that precedes adding a customer.

#include "shared/Session.h"
#include "shared/TeijyakuLimits.h"
#include "zoriri/engine/project/ProjectRegister.h"
#include "zoriri/engine/project/SiteDatabase.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace qmv::zoriri::project {

// What the registration form holds when a command runs.
struct RegistrationEntries {
    int32_t slotNo = 0;
    QString shortName;       // txtKojNa, as typed
    QString longName1;       // txtKojLongNa
    QString longName2;       // txtKojLongNa2
    bool oneLine = true;     // Option1
    QString customerCode;    // txtKykCd
    QString customerName;    // lblKykNa
    std::array<int16_t, 12> grades{};
    int16_t supplyForm = 0;
    bool shippingDateMode = false;  // ShukkabiMode = 1
    QString siteNo;          // Text1
    QString foremanNo;       // Text2
    QString makerNo;         // txtMakNo
    QString shapePattern;    // KeijyoPtxt
    QString highStrength;    // KoukyouTxt
    // The slot's row as the form loaded it (or last saved it). When set, a
    // save first checks that the stored row still reads the same.
    std::optional<ProjectSlot> loaded;
};

// The slot's row no longer is what the form loaded: another program saved
// it meanwhile. Nothing was written.
struct SlotChangedError : DbError {
    SlotChangedError();
};
// What the form says when it refuses such a save and reloads the slot.
extern const QString kSlotChangedMessage;

struct Refusal {
    QString text;
    QString title;
    QString focus;  // objectName of the box that gets the focus
};

// The length checks of the register command (short name present, at most 40
// bytes trimmed; formal name's first line at most 100 bytes without trailing
// blanks). The refused-character check is the shared routine's.
std::optional<Refusal> checkRegistrationNames(const RegistrationEntries& e);

// The characters the name boxes refuse, typed or brought in any other way,
// and what the boxes say then. The backslash is the yen key of the Japanese
// keyboard, which some layouts deliver as the yen sign itself (and CP932
// stores the yen sign as a backslash).
extern const QString kRefusedNameChars;
extern const QString kRefusedNameMessage;

// The names held to what their boxes take, after the shared routine's
// refused-character check: none of kRefusedNameChars and no control
// character (a name stored by another program or an older version may hold
// one). The short name, the formal name and, in two lines, its second line.
std::optional<Refusal> checkNameCharacters(const RegistrationEntries& e);

struct FormalName {
    QString text;
    int32_t split = kOneLineSplit;
};
// One line: the first line without trailing blanks, split 50. Two lines: both
// lines without trailing blanks joined, split = characters of the first.
FormalName composeFormalName(bool oneLine, const QString& line1, const QString& line2);

// The shape pattern to store: the box's number rounded, when it lies in 0 to
// 999 and names a pattern (patternName gives a non-empty name); else 0.
int32_t shapePatternToStore(const QString& text, const std::function<QString(int32_t)>& patternName);

// The text without trailing blanks.
QString trimEnd(const QString& text);

// Leading-number value of a box as a whole number that fits 32 bits; 0 when
// the text does not start with a number or the number does not fit.
int32_t boxNumber(const QString& text);

class ProjectRegistration {
public:
    // torvel and kyaku are the program's open master and customer databases.
    ProjectRegistration(Session& session, Database& torvel, Database& kyaku)
        : m_session(session), m_torvel(torvel), m_kyaku(&kyaku) {}
    // Without a usable customer database (null): the slot keeps the code
    // typed, the customer's name is the one the form shows.
    ProjectRegistration(Session& session, Database& torvel, Database* kyaku)
        : m_session(session), m_torvel(torvel), m_kyaku(kyaku) {}

    // The register command after its checks: writes the slot row and makes the
    // site database (from the template when missing) in one step, so a failure
    // leaves the stored row as it was and raises DbError / PathError with a
    // message fit to show. Then opens the site database into dbGenba and
    // brings its material symbols up to date. Sets the current project.
    // A row changed since the form loaded it raises SlotChangedError.
    void registerSlot(const RegistrationEntries& e, const std::function<QString(int32_t)>& patternName);

    // The save before the customer master opens: the entries without checks,
    // the formal name whole with its split, the site database made when
    // missing. Same failure rule as registerSlot. Returns the row as now
    // stored, the form's next point of comparison.
    std::optional<ProjectSlot> saveBeforeCustomerAdd(const RegistrationEntries& e);

private:
    SlotWrite commonWrite(const RegistrationEntries& e) const;
    QString lookUpCustomerName(int32_t code, const QString& fallback);
    bool writeWithSiteDatabase(const RegistrationEntries& e, const SlotWrite& w);

    Session& m_session;
    Database& m_torvel;
    Database* m_kyaku;
};

} // namespace qmv::zoriri::project
