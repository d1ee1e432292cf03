// SPDX-License-Identifier: MIT
#include "platform/win32/PaintBoxAccessible.h"

#include "platform/win32/Win32.h"

#include <ole2.h>
#include <oleacc.h>
#include <string>
#include <uiautomationcore.h>

namespace {

// What a screen reader says of the grid: the range shown ("1229 tot 2741").
std::wstring RangeOf(const GridContent& grid)
{
    // The cells are worked out with Shape(), whose width and height are in 96-dpi pixels like the
    // content it comes from. The positions answered on screen use shapes built from the client
    // rectangle in device pixels instead; the two must not be mixed.
    return Widen(GridReading::RangeText(GridReading::Cells(grid.texts, grid.Shape()), grid.rangeWord));
}

// The table and its cells, the cells as simple elements numbered from 1 in
// reading order. The object holds only the window: each question reads the
// area anew, and one asked after the area is gone is told so.
class GridAccessible final : public IAccessible {
public:
    // The reference count starts at 1, and that reference belongs to whoever calls new: it has to
    // be given back with Release, not delete.
    explicit GridAccessible(HWND area)
        : area_(area)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer answers all
        // three, and a client comparing IUnknown pointers sees the same object each time.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object may be gone by the return; reading
        // references_ after the delete would touch freed memory.
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }

    // IDispatch: clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        // Zero type infos goes with the E_NOTIMPL of the three methods below: a call by name gets
        // no further than this.
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(
        DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        // The parent of a window's client object is the object for the window itself, so the same
        // handle is asked for OBJID_WINDOW. The caller owns the reference it receives.
        return AccessibleObjectFromWindow(
            area_, DWORD(OBJID_WINDOW), __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        GridContent grid;
        if (!count)
            return E_POINTER;
        if (!GridContentOf(area_, grid))
            return CO_E_OBJNOTCONNECTED;
        *count = grid.rows * grid.columns;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override
    {
        // The cells are simple elements, without objects of their own.
        if (child)
            *child = nullptr;
        // S_FALSE with a null object tells the client that the child is a simple element: it goes
        // on asking this object, passing the child's number.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        GridContent grid;
        long cell = 0;
        if (const HRESULT checked = Check(child, grid, cell); checked != S_OK)
            return checked;
        // A cell without text ends as S_FALSE with a null name, through Answer, and not as an
        // empty string.
        return Answer(name, cell == CHILDID_SELF ? WindowText(area_) : CellText(grid, cell));
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return Nothing(value); }
    // The grid's own description is the range it shows ("1229 tot 2741").
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        GridContent grid;
        long cell = 0;
        if (const HRESULT checked = Check(child, grid, cell); checked != S_OK)
            return checked;
        // Tested after Check, so that a number outside the grid is still E_INVALIDARG, while a
        // real cell merely has no description.
        if (cell != CHILDID_SELF)
            return S_FALSE;
        return Answer(text, RangeOf(grid));
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        GridContent grid;
        long cell = 0;
        if (!role)
            return E_POINTER;
        VariantInit(role);
        if (const HRESULT checked = Check(child, grid, cell); checked != S_OK)
            return checked;
        role->vt = VT_I4;
        role->lVal = cell == CHILDID_SELF ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        GridContent grid;
        long cell = 0;
        if (!state)
            return E_POINTER;
        VariantInit(state);
        if (const HRESULT checked = Check(child, grid, cell); checked != S_OK)
            return checked;
        state->vt = VT_I4;
        // Cells share the table's state. IsWindowVisible also looks at the parents, so a grid on a
        // hidden page reports itself invisible; being covered by another window does not count.
        state->lVal = STATE_SYSTEM_READONLY | (IsWindowVisible(area_) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Nothing(help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        if (topic)
            *topic = 0;
        return Nothing(file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override { return Nothing(keys); }
    // Neither focus nor selection exists inside the grid: both answer S_FALSE with an empty
    // VARIANT.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return Empty(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override { return Empty(selection); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override { return Nothing(action); }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(
        long* left, long* top, long* width, long* height, VARIANT child) override
    {
        GridContent grid;
        long cell = 0;
        if (!left || !top || !width || !height)
            return E_POINTER;
        if (const HRESULT checked = Check(child, grid, cell); checked != S_OK)
            return checked;
        RECT place {};
        GetClientRect(area_, &place);
        if (cell != CHILDID_SELF) {
            // Cell numbers start at 1, rows and columns at 0. With 3 columns, cell 5 gives row (5
            // - 1) / 3 = 1 and column (5 - 1) % 3 = 1. The shape is in device pixels here, since
            // the result goes on to screen coordinates.
            const GridReading::CellBox box = GridReading::CellRect(
                {grid.rows, grid.columns, int(place.right), int(place.bottom)}, (cell - 1) / grid.columns,
                (cell - 1) % grid.columns);
            place = RECT {box.left, box.top, box.right, box.bottom};
        }
        // A RECT is laid out as two POINTs, so both corners are mapped in one call; width and
        // height are taken from the mapped corners afterwards.
        MapWindowPoints(area_, HWND_DESKTOP, reinterpret_cast<POINT*>(&place), 2);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        GridContent grid;
        long cell = 0;
        if (!end)
            return E_POINTER;
        VariantInit(end);
        if (const HRESULT checked = Check(start, grid, cell); checked != S_OK)
            return checked;
        const long count = grid.rows * grid.columns;
        long to = 0;
        if (cell == CHILDID_SELF) {
            // From the table itself there is only a way inwards. Any other direction, such as to a
            // sibling of the table, gives 0 and so S_FALSE.
            to = direction == NAVDIR_FIRSTCHILD ? 1 : direction == NAVDIR_LASTCHILD ? count : 0;
        } else {
            switch (direction) {
            case NAVDIR_NEXT:
            case NAVDIR_RIGHT:
                // Right is the same as next in reading order, so it runs on into the following
                // row: with 3 columns, right of cell 3 is cell 4. The last cell has no next one.
                to = cell < count ? cell + 1 : 0;
                break;
            case NAVDIR_PREVIOUS:
            case NAVDIR_LEFT:
                to = cell > 1 ? cell - 1 : 0;
                break;
            case NAVDIR_DOWN:
                // One row down is one row's worth of numbers further. In 4 rows of 3, cell 8 leads
                // to 11, but cell 10 would lead to 13, past the 12 cells, and stays without an
                // answer.
                to = cell + grid.columns <= count ? cell + grid.columns : 0;
                break;
            case NAVDIR_UP:
                // The first row is the cells up to grid.columns: with 3 columns, cell 3 has
                // nothing above it and cell 4 leads to 1.
                to = cell > grid.columns ? cell - grid.columns : 0;
                break;
            }
        }
        // 0 can stand for "nowhere" because cells start at 1. A direction that no case handles,
        // such as first child of a cell, ends here too, with `end` left empty.
        if (to <= 0)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override
    {
        GridContent grid;
        if (!hit)
            return E_POINTER;
        VariantInit(hit);
        if (!GridContentOf(area_, grid))
            return CO_E_OBJNOTCONNECTED;
        POINT at {x, y};
        // The client asks in screen coordinates, while the cells are laid out from the area's own
        // top left corner.
        ScreenToClient(area_, &at);
        RECT client {};
        GetClientRect(area_, &client);
        const int cell =
            GridReading::CellAt({grid.rows, grid.columns, int(client.right), int(client.bottom)}, at.x, at.y);
        if (cell < 0)
            return S_FALSE;
        hit->vt = VT_I4;
        // CellAt counts from 0, child numbers from 1: index 0 becomes child 1, as child 0 would
        // mean the table itself.
        hit->lVal = cell + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Reads the area, and which of the table (CHILDID_SELF) or its cells
    // `child` names.
    HRESULT Check(const VARIANT& child, GridContent& grid, long& cell) const
    {
        // The area is read before the number is judged, because the valid range follows from the
        // grid as it is now: a number that was good earlier can be refused after the grid has
        // become smaller.
        if (!GridContentOf(area_, grid))
            return CO_E_OBJNOTCONNECTED;
        if (child.vt != VT_I4)
            return E_INVALIDARG;
        cell = child.lVal;
        // For 4 rows of 3, 0 to 12 pass. A cell number of 1 or more passes only when there is at
        // least one column, which is what lets the callers divide by grid.columns once they have
        // ruled out CHILDID_SELF.
        return cell >= 0 && cell <= grid.rows * grid.columns ? S_OK : E_INVALIDARG;
    }

    // The texts whose text cell has its middle in grid cell `cell`.
    static std::wstring CellText(const GridContent& grid, long cell)
    {
        return Widen(GridReading::CellText(grid.texts, grid.Shape(), (cell - 1) / grid.columns,
            (cell - 1) % grid.columns));
    }
    // `text` as the answer in `out`, which the caller has checked and
    // emptied; no string for an empty text.
    static HRESULT Answer(BSTR* out, const std::wstring& text)
    {
        if (text.empty())
            return S_FALSE;
        *out = SysAllocStringLen(text.data(), UINT(text.size()));
        // The caller owns the string and frees it with SysFreeString.
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    static HRESULT Nothing(BSTR* text)
    {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        return S_FALSE;
    }
    static HRESULT Empty(VARIANT* value)
    {
        if (!value)
            return E_POINTER;
        VariantInit(value);
        return S_FALSE;
    }

    HWND area_;
    LONG references_ = 1;
};

} // namespace

LRESULT GridAccessibleObject(HWND area, WPARAM wParam)
{
    auto* accessible = new GridAccessible(area);
    // LresultFromObject takes references of its own for the client. The one from new is released
    // next, so the object lives as long as clients hold it, or goes at once if the call failed. A
    // failure code is passed on as the result.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, accessible);
    accessible->Release();
    return result;
}

namespace {

// UI Automation's notification (Windows 10 1709 and later): a text that a
// screen reader speaks whatever has the focus, where a description change
// is read out only for the focused object. Looked up when first needed, so
// that a system without it (Windows 7, Wine 8) starts and goes without.
struct UiaNotification {
    using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
    using Raise = HRESULT(WINAPI*)(
        IRawElementProviderSimple*, int kind, int processing, BSTR text, BSTR activity);
    // Both pointers are set or both are null, so testing one of them is enough.
    HostProvider hostProvider = nullptr;
    Raise raise = nullptr;

    static const UiaNotification& Get()
    {
        // A static local is initialised once, even with several threads arriving together. A
        // failed lookup is kept as well, and not tried again for each batch.
        static const UiaNotification found = [] {
            UiaNotification functions;
            wchar_t folder[MAX_PATH] {};
            const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
            // On success the length excludes the terminating null; a value of MAX_PATH or more is
            // the size that would have been needed, with no usable path in the buffer.
            if (length == 0 || length >= MAX_PATH)
                return functions;
            // The full path keeps the loader from searching other folders for the name. The
            // library stays loaded, because the function pointers are kept until the process ends.
            HMODULE dll = LoadLibraryW((std::wstring(folder, length) + L"\\uiautomationcore.dll").c_str());
            if (!dll)
                return functions;
            functions.hostProvider = reinterpret_cast<HostProvider>(
                reinterpret_cast<void*>(GetProcAddress(dll, "UiaHostProviderFromHwnd")));
            functions.raise = reinterpret_cast<Raise>(
                reinterpret_cast<void*>(GetProcAddress(dll, "UiaRaiseNotificationEvent")));
            if (!functions.hostProvider || !functions.raise)
                functions = UiaNotification {};
            return functions;
        }();
        return found;
    }
};

// NotificationKind_ActionCompleted, NotificationProcessing_MostRecent: a
// newer batch's range replaces one not yet spoken.
constexpr int ActionCompleted = 2;
constexpr int MostRecent = 3;

void Announce(HWND area, const std::wstring& text)
{
    const UiaNotification& uia = UiaNotification::Get();
    if (!uia.raise || text.empty())
        return;
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(uia.hostProvider(area, &provider)) || !provider)
        return;
    BSTR spoken = SysAllocStringLen(text.data(), UINT(text.size()));
    BSTR activity = SysAllocString(L"priemgetallen.batch");
    // Either allocation can fail, in which case nothing is raised. The clean-up below still runs
    // for both, as SysFreeString accepts null, and the provider's reference is given back on
    // either path.
    if (spoken && activity)
        uia.raise(provider, ActionCompleted, MostRecent, spoken, activity);
    SysFreeString(activity);
    SysFreeString(spoken);
    provider->Release();
}

} // namespace

void NotifyGridChanged(HWND area)
{
    GridContent grid;
    // This runs after each repaint or shown drawing of a grid, so most of the filtering is here:
    // cells equal to those last told end the call. The record compared with lives in the area's
    // window, not in `grid`, and so outlasts this call.
    if (!GridContentOf(area, grid) ||
        !grid.announcement->Changed(GridReading::Cells(grid.texts, grid.Shape())))
        return;
    // The cells' names follow the drawing; one event for all of them, and
    // one for the description, the range.
    NotifyWinEvent(EVENT_OBJECT_REORDER, area, OBJID_CLIENT, CHILDID_SELF);
    // The events carry no text. A client that wants it comes back with get_accName or
    // get_accDescription, which read the area afresh.
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, area, OBJID_CLIENT, CHILDID_SELF);
    // And where the system has one, a notification with the range to speak.
    Announce(area, RangeOf(grid));
}
