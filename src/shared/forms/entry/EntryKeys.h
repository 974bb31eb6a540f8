#pragma once
// The keys that take the keyboard off a box of a line or a cell of the
// processing-list entry's list, and what each does there. The boxes' and
// the list's key handlers ask a key's role here, and the entry's tests
// take every way off a line from the same table, so a key one of them
// handles is never left untried.

#include <optional>
#include <vector>

namespace qmv::shared::entry_keys {

enum class Role {
    Confirm, // Enter and →: the value goes into the line, the cursor on
    Tab,     // in a box, on as Enter; in the list, the next cell
    Back,    // ←: back to the box or column before
    Backtab, // Shift+Tab: in a box, back as ←; in the list, the cell before
    Up,      // ↑: back where a box says so; in the list, the line above
    Down,    // ↓: in the list, the line below
    Page,    // PageUp, PageDown: in the list a page of lines; the number boxes scroll their lists
    HomeEnd, // Home, End: in the list the line's first or last cell; in a box the text's ends
    Leave,   // Esc: the entry ends (a name or mark typed by hand goes back to its number)
    NewLine, // F12: editing goes back to a new line
};

struct Key {
    int vbKey;
    int shift; // VbKey::ShiftMask where the key is typed with Shift
    Role role;
    const char* name;
};

// Every such key, Enter first.
const std::vector<Key>& waysOff();
// The role of a key typed with `shift`; none for a key the table leaves to
// the box or the list as typing.
std::optional<Role> roleOf(int vbKey, int shift = 0);
inline bool hasRole(int vbKey, Role role, int shift = 0)
{
    return roleOf(vbKey, shift) == role;
}

} // namespace qmv::shared::entry_keys
