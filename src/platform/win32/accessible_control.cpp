/*
 * Lays chosen facts over a Win32 control's accessible object: a name, a link or picture role, the
 * linked state and a "Click" default action. makeAccessible keeps a heap copy of the facts as a
 * window property and subclasses the control. The subclass procedure answers each WM_GETOBJECT for
 * the client object with a new wrapper around the object from CreateStdAccessibleObject. It frees
 * the facts on WM_NCDESTROY. Every other IAccessible and IDispatch call is passed to the system
 * object unchanged.
 */
#include "platform/win32/accessible_control.h"

#include <oleacc.h>

#include <memory>
#include <utility>

#include "platform/win32/scoped_handles.h"
#include "platform/win32/subclass.h"

namespace qx::win32 {
namespace {

// The procedure property is handed to subclass and forward; the facts property holds the pointer
// that makeAccessible sets.
constexpr wchar_t kProcedureProperty[] = L"QX410.AccessibleProcedure";
constexpr wchar_t kFactsProperty[] = L"QX410.AccessibleFacts";

// The facts describe only the control itself; questions about any child go to the system object as
// they are.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's accessible object for the control, with the facts laid over it; everything else is
// the system's.
class AccessibleControl final : public IAccessible {
public:
    AccessibleControl(HWND control, const AccessibleFacts& facts, ComPtr<IAccessible> standard)
        : control_(control), facts_(facts), standard_(std::move(standard)) {}
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        // Only the three interfaces this class implements are answered here, each with a new
        // reference, as COM requires.
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IOleWindow, IEnumVARIANT and the like: the system object's.
        return standard_->QueryInterface(iid, object);
    }
    // Atomic counting, since accessibility clients may call from another thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        // The last release deletes the object; the private destructor leaves Release as the only
        // way it ends.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible: what the facts change.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // An empty name in the facts keeps the system's own name.
        if (!isSelf(child) || facts_.name.empty()) return standard_->get_accName(child, name);
        if (name == nullptr) return E_POINTER;
        *name = SysAllocString(facts_.name.c_str());
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // When both link and picture are set, the link role wins.
        if (!isSelf(child) || (!facts_.link && !facts_.picture)) return standard_->get_accRole(child, role);
        if (role == nullptr) return E_POINTER;
        VariantInit(role);
        role->vt = VT_I4;
        role->lVal = facts_.link ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_GRAPHIC;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        // The system's state comes first; the linked bit is added only when that call succeeded
        // and gave a VT_I4.
        const HRESULT result = standard_->get_accState(child, state);
        if (SUCCEEDED(result) && isSelf(child) && facts_.link && state->vt == VT_I4) state->lVal |= STATE_SYSTEM_LINKED;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // Only links get a default action of their own; other controls keep the system's.
        if (!isSelf(child) || !facts_.link) return standard_->get_accDefaultAction(child, action);
        if (action == nullptr) return E_POINTER;
        *action = SysAllocString(L"Click");
        return *action != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!isSelf(child) || !facts_.link) return standard_->accDoDefaultAction(child);
        // Posted, as the click itself arrives: the step it runs may hide and create windows, which
        // must not happen inside the caller's request.
        if (!IsWindow(control_)) return E_FAIL;
        // WM_COMMAND with STN_CLICKED and the control's ID, the same message the parent receives
        // when a static control is clicked.
        const WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control_)), STN_CLICKED);
        return PostMessageW(GetParent(control_), WM_COMMAND, command, reinterpret_cast<LPARAM>(control_)) ? S_OK
                                                                                                          : E_FAIL;
    }

    // IAccessible: the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~AccessibleControl() = default;

    // Starts at one for the creator's reference, which the ComPtr in answerGetObject takes over.
    LONG references_ = 1;
    HWND control_;
    // A copy of the facts, so the wrapper stays usable after WM_NCDESTROY frees the property's
    // copy.
    AccessibleFacts facts_;
    ComPtr<IAccessible> standard_;
};

// Returns 0 on any failure, so that the caller passes the message on to the control's earlier
// procedure.
LRESULT answerGetObject(HWND control, const AccessibleFacts& facts, WPARAM wParam) {
    ComPtr<IAccessible> standard;
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), standard.receiveVoid())))
        return 0;
    // LresultFromObject takes a reference of its own for the caller; ours goes with this function.
    const ComPtr<IAccessible> accessible(new AccessibleControl(control, facts, std::move(standard)));
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, accessible.get());
    // LresultFromObject reports a failure as a negative HRESULT; that becomes 0, the "not handled"
    // answer.
    return SUCCEEDED(static_cast<HRESULT>(result)) ? result : 0;
}

LRESULT CALLBACK accessibleProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* facts = static_cast<AccessibleFacts*>(GetPropW(control, kFactsProperty));
    // Only the client object is replaced; the object ID is compared in 32 bits, and a control
    // without facts is passed on untouched.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) && facts != nullptr) {
        // A zero answer falls through, so the system still answers with its own object.
        if (const LRESULT answer = answerGetObject(control, *facts, wParam); answer != 0) return answer;
    }
    // The last message the window gets: the property is removed before the facts are deleted, so
    // no later lookup finds the freed pointer, and the message is still forwarded below.
    if (message == WM_NCDESTROY) {
        RemovePropW(control, kFactsProperty);
        delete facts;
    }
    return forward(kProcedureProperty, control, message, wParam, lParam);
}

}  // namespace

// The facts belong to the property only once SetPropW succeeds; on failure unique_ptr frees them,
// and the control is not subclassed.
void makeAccessible(HWND control, AccessibleFacts facts) {
    auto owned = std::make_unique<AccessibleFacts>(std::move(facts));
    if (!SetPropW(control, kFactsProperty, owned.get())) return;
    owned.release();
    // Subclassed after the property is set, so the first message the procedure sees can already
    // find the facts.
    subclass(control, accessibleProcedure, kProcedureProperty);
}

}  // namespace qx::win32
