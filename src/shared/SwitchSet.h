#pragma once
// The switches of the per-user settings store that all six programs read and
// the miscellaneous settings form writes: where each lives, its default, the
// rule a typed value passes before it is stored, and the program-wide value
// that carries it while a program runs. Every reader and writer goes
// through this table.

#include <QString>

#include <optional>
#include <vector>

namespace qmv::shared {

// What the settings form does with a typed number before storing it.
enum class SwitchRule {
    Clamp01,       // below 0 → 0, above 1 → 1
    Clamp02,       // below 0 → 0, above 2 → 2
    Inch,          // below -30 → -30, above 30 → 30
    NotNegative,   // below 0 → 0, else as typed
    TagShape,      // below 0 → 1, above 2 → 2
    OnlyZeroToTwo, // 0, 1 and 2 stored; any other number refused
    ReaderLayout,  // below 0 → 5; 0..9 as typed; 10..13 → 10; above 13 → 7
    TagLines,      // below 0 → 0, 2 and above → 1
    Flag,          // a check box: 1 or 0
    Millimetres,   // text key: a whole number 0 .. 32767, stored as typed
    DriveName,     // text key: empty, or a drive letter and a colon
};

struct SwitchDef {
    const char* member;  // the program-wide value's name in the settings form
    const char* alias;   // the name an older form gave the same value, or nullptr
    const char* dador;   // the name the processing-list program uses, or nullptr
    const char* app;
    const char* section;
    const char* key;
    const char* defaultText;
    SwitchRule rule;

    QString appName() const { return QString::fromUtf8(app); }
    QString sectionName() const { return QString::fromUtf8(section); }
    QString keyName() const { return QString::fromUtf8(key); }
    QString defaultValue() const { return QString::fromUtf8(defaultText); }
};

const std::vector<SwitchDef>& switchSet();
// The switch a name stands for (its member name, alias or Dador name);
// throws std::out_of_range for a name that is none.
const SwitchDef& switchDef(const QString& name);

// A box text as a switch number: trimmed, an optional minus sign and digits,
// -32768 .. 32767; nullopt for anything else.
std::optional<int16_t> switchNumber(const QString& text);

// A number switch as stored; its default when the key is absent or holds no
// whole 16-bit number.
int16_t readSwitch(const SwitchDef& def);
inline int16_t readSwitch(const QString& name) { return readSwitch(switchDef(name)); }
// A text switch (プラス/長さ, ドライブ名) as stored, its default when absent.
QString readSwitchText(const SwitchDef& def);
// Stores a value; false when the store could not be written.
bool saveSwitch(const SwitchDef& def, const QString& value);

// The value a typed number is stored as; nullopt when the rule refuses it.
std::optional<int16_t> normaliseSwitch(SwitchRule rule, int16_t typed);
// Whether a text switch's trimmed box text may be stored.
bool acceptsSwitchText(SwitchRule rule, const QString& trimmed);

} // namespace qmv::shared
