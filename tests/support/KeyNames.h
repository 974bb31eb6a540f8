/*
 * Builds the name from the modifier prefixes, then the key's own word, its F number or its plain
 * code.
 */
#pragma once
// A key with its shift state as a test's name shows it: "CtrlHome",
// "ShiftTab", "F4", "Key186".

#include "platform/ui/Form.h"

#include <string>

namespace qmv::test {

inline std::string keyName(int vbKey, int shift = 0)
{
    std::string out;
    // Ctrl is tested before Shift, so both with Home give "CtrlShiftHome"; other bits of the mask
    // add nothing.
    if (shift & VbKey::CtrlMask)
        out += "Ctrl";
    if (shift & VbKey::ShiftMask)
        out += "Shift";
    switch (vbKey) {
    case VbKey::Return: return out + "Enter";
    case VbKey::Tab: return out + "Tab";
    case VbKey::Escape: return out + "Esc";
    case VbKey::PageUp: return out + "PageUp";
    case VbKey::PageDown: return out + "PageDown";
    case VbKey::Home: return out + "Home";
    case VbKey::End: return out + "End";
    case VbKey::Left: return out + "Left";
    case VbKey::Right: return out + "Right";
    case VbKey::Up: return out + "Up";
    case VbKey::Down: return out + "Down";
    case VbKey::Insert: return out + "Insert";
    case VbKey::Delete: return out + "Delete";
    case VbKey::Multiply: return out + "KeypadStar";
    case VbKey::Divide: return out + "KeypadSlash";
    case VbKey::Shift: return out + "Shift";
    default: break;
    }
    // Counts on F1 to F12 having consecutive codes: F4 lies 3 above F1, and 3 + 1 gives "F4".
    if (vbKey >= VbKey::F1 && vbKey <= VbKey::F12)
        return out + "F" + std::to_string(vbKey - VbKey::F1 + 1);
    // Keeping the number gives two different unlisted keys different names.
    return out + "Key" + std::to_string(vbKey);
}

} // namespace qmv::test
