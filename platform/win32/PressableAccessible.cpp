// SPDX-License-Identifier: MIT
#include "platform/win32/PressableAccessible.h"

#include "platform/win32/ControlWindows.h"
#include "platform/win32/Win32.h"

#include "platform/common/MessageGate.h"

#include <ole2.h>
#include <oleacc.h>

namespace {

// Everything as the system's object for the control says it (name, role,
// state, place, the action's name), but the default action: the system's
// clicks a button there and then, inside the caller's request, and a click
// that opens a message would answer only once the message is closed. This
// one posts the click and answers; the click runs from the message loop,
// where the control asks again whether a message is open. A role of its own
// replaces the system's, with what goes with it.
class PressableAccessible final : public IAccessible, public IOleWindow {
public:
    PressableAccessible(HWND button, IAccessible* system, long role)
        : button_(button)
        , system_(system)
        , role_(role)
    {
    }
    PressableAccessible(const PressableAccessible&) = delete;
    PressableAccessible& operator=(const PressableAccessible&) = delete;

    // IUnknown. What the system's object offers besides (its enumeration of
    // children, services) is handed out as it is.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else
            return system_->QueryInterface(iid, object);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            system_->Release();
            delete this;
        }
        return left;
    }

    // IOleWindow: the window behind the object.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = button_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: the system's type information, invoked on this object, so
    // that a call by name reaches the same default action.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return system_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(
        REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return system_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters,
        VARIANT* result, EXCEPINFO* exception, UINT* wrong) override
    {
        ITypeInfo* info = nullptr;
        if (const HRESULT got = system_->GetTypeInfo(0, locale, &info); FAILED(got) || !info)
            return FAILED(got) ? got : E_NOTIMPL;
        const HRESULT invoked = DispInvoke(
            static_cast<IAccessible*>(this), info, member, flags, parameters, result, exception, wrong);
        info->Release();
        return invoked;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return system_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        return system_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return system_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return system_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return system_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return system_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role_ || !Self(child))
            return system_->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = role_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT got = system_->get_accState(child, state);
        if (role_ == ROLE_SYSTEM_LINK && Self(child) && SUCCEEDED(got) && state && state->vt == VT_I4)
            state->lVal |= STATE_SYSTEM_LINKED;
        return got;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override
    {
        return system_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return system_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (role_ != ROLE_SYSTEM_LINK || !Self(child))
            return system_->get_accDefaultAction(child, action);
        if (!action)
            return E_POINTER;
        *action = SysAllocString(L"Jump");
        return *action ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(
        long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return system_->accHitTest(x, y, child);
    }
    // Answered at once. Under an open message nothing is done, as a click
    // of the mouse does nothing then; the click, once posted, asks again
    // when it runs (a message may have opened in between).
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!Self(child))
            return system_->accDoDefaultAction(child);
        if (!IsWindow(button_))
            return CO_E_OBJNOTCONNECTED;
        if (MessageGate::Blocking())
            return E_ACCESSDENIED;
        return PostMessageW(button_, WM_DEFAULTACTION, 0, 0) ? S_OK : HRESULT_FROM_WIN32(GetLastError());
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return system_->put_accValue(child, value);
    }

private:
    ~PressableAccessible() = default;
    static bool Self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    HWND button_;
    IAccessible* system_;
    long role_;
    LONG references_ = 1;
};

} // namespace

LRESULT PressableAccessibleObject(HWND button, WPARAM wParam, long role)
{
    IAccessible* system = nullptr;
    if (FAILED(CreateStdAccessibleObject(
            button, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))) ||
        !system)
        return 0;
    auto* accessible = new PressableAccessible(button, system, role);
    const LRESULT result =
        LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(accessible));
    accessible->Release();
    return result;
}
