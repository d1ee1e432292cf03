// SPDX-License-Identifier: MIT
#include "platform/qt/KeyCodes.h"

#include "platform/Controls.h"

#include <QHash>
#include <QKeyEvent>

// Turns the key of a Qt event into the form library's code. Ranges of digits, letters and function
// keys are computed, the rest comes from a table. The keypad's minus, period and slash are settled
// before the table is read, as Qt gives them the same key as the main keyboard's.
std::uint16_t ToVirtualKey(const QKeyEvent& event)
{
    const int key = event.key();
    // Qt's digits and letters have the values of their characters, so they pass unchanged; a 5 on
    // the keypad becomes VK_NUMPAD0 + 5.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return std::uint16_t(event.modifiers() & Qt::KeypadModifier ? VK_NUMPAD0 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::uint16_t(key);
    // Both sets number these keys in a row: F5 is VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return std::uint16_t(VK_F1 + (key - Qt::Key_F1));
    static const QHash<int, std::uint16_t> codes = {{Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Backtab, VK_TAB}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
        {Qt::Key_AltGr, VK_MENU}, {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL},
        {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Super_L, VK_LWIN}, {Qt::Key_Super_R, VK_RWIN},
        {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
        {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Semicolon, VK_OEM_1},
        {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Minus, VK_OEM_MINUS},
        {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_QuoteLeft, VK_OEM_3},
        {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_BracketRight, VK_OEM_6},
        {Qt::Key_Apostrophe, VK_OEM_7}};
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // The table would answer VK_OEM_MINUS here, the main keyboard's key.
    if (keypad && key == Qt::Key_Minus)
        return VK_SUBTRACT;
    if (keypad && key == Qt::Key_Period)
        return VK_DECIMAL;
    if (keypad && key == Qt::Key_Slash)
        return VK_DIVIDE;
    return codes.value(key, 0);
}

