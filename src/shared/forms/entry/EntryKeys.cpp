/*
 * Maps a key code and shift state to what the key does in the entry, by searching one static table
 * from the top.
 */
#include "shared/forms/entry/EntryKeys.h"

#include "platform/ui/Form.h"

namespace qmv::shared::entry_keys {

const std::vector<Key>& waysOff()
{
    using namespace VbKey;
    static const std::vector<Key> keys = {
        {Return, 0, Role::Confirm, "Enter"},
        {Right, 0, Role::Confirm, "Right"},
        {Tab, 0, Role::Tab, "Tab"},
        {Tab, ShiftMask, Role::Backtab, "ShiftTab"},
        {Left, 0, Role::Back, "Left"},
        {Up, 0, Role::Up, "Up"},
        {Down, 0, Role::Down, "Down"},
        {PageUp, 0, Role::Page, "PageUp"},
        {PageDown, 0, Role::Page, "PageDown"},
        {Home, 0, Role::HomeEnd, "Home"},
        {End, 0, Role::HomeEnd, "End"},
        {Escape, 0, Role::Leave, "Esc"},
        {F12, 0, Role::NewLine, "F12"},
    };
    return keys;
}

std::optional<Role> roleOf(int vbKey, int shift)
{
    // Shift matters to Tab alone: the other keys do what they do with it too.
    const bool shifted = (shift & VbKey::ShiftMask) != 0;
    // Shift+Tab passes over the plain Tab row and reaches Backtab. Other keys match whatever the
    // shift, so Shift+Left is still Back.
    for (const Key& k : waysOff())
        if (k.vbKey == vbKey && (vbKey != VbKey::Tab || shifted == (k.shift != 0)))
            return k.role;
    return std::nullopt;
}

} // namespace qmv::shared::entry_keys
