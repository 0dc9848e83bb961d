// Screen readers on Windows (MSAA): a window with accessible facts answers
// WM_GETOBJECT for its client area with Windows' own object for it (the
// standard one of its class: an edit field's text, a list's rows, a button's
// default action), wrapped so that the facts win: the name, the role, the
// value. Everything else, children and focus included, is Windows' own.
// Interface ids by __uuidof: oleacc's import library would give the DLL's
// thunk for IID_IAccessible.

#include "platform/win32/native.h"

#include <oleacc.h>

namespace platform::native {
namespace {

BSTR ToBstr(const Text& text) {
    const std::wstring wide = ToWide(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A label's text as read aloud: without the mnemonic's ampersands.
Text WithoutMnemonic(const Text& text) {
    Text plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// Windows' own object with the window's facts put over it. The facts are
// read at each question, so a later name, label or value counts.
class AccessibleWindow : public IAccessible {
public:
    AccessibleWindow(HWND window, IAccessible* inner) : m_window(window), m_inner(inner) {
        m_inner->AddRef();
    }
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    // IUnknown: this object for IAccessible and IDispatch; further
    // interfaces (IEnumVARIANT for the children, IOleWindow) are the inner
    // object's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
            IsEqualIID(id, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return m_inner->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_references); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return m_inner->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_inner->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return m_inner->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return m_inner->Invoke(member, id, locale, flags, parameters, result, exception,
                               argumentError);
    }

    // IAccessible: the facts for the window itself, Windows' answers otherwise.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (name && IsSelf(child)) {
            if (const auto own = AccessibleName(m_window)) {
                *name = ToBstr(*own);
                return *name ? S_OK : E_OUTOFMEMORY;
            }
        }
        return m_inner->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        const Window* state = StateOf(m_window);
        if (role && IsSelf(child) && state && state->accessible.role != 0) {
            VariantInit(role);
            role->vt = VT_I4;
            role->lVal = state->accessible.role;
            return S_OK;
        }
        return m_inner->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const Window* state = StateOf(m_window);
        if (value && IsSelf(child) && state && state->accessible.value) {
            *value = ToBstr(state->accessible.value());
            return *value ? S_OK : E_OUTOFMEMORY;
        }
        return m_inner->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_inner->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return m_inner->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return m_inner->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return m_inner->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return m_inner->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_inner->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return m_inner->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_inner->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return m_inner->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_inner->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_inner->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return m_inner->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return m_inner->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return m_inner->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return m_inner->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_inner->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_inner->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        const Window* state = StateOf(m_window);
        if (IsSelf(child) && state && state->accessible.setValue) {
            const std::wstring_view text(value ? value : L"", value ? SysStringLen(value) : 0);
            return state->accessible.setValue(FromWide(text)) ? S_OK : E_INVALIDARG;
        }
        return m_inner->put_accValue(child, value);
    }

private:
    virtual ~AccessibleWindow() { m_inner->Release(); }

    LONG m_references = 1;
    HWND m_window;
    IAccessible* m_inner;
};

} // namespace

std::optional<Text> AccessibleName(HWND window) {
    // A window named as another follows it, a few steps at most.
    for (int step = 0; step < 4 && window; ++step) {
        const Window* state = StateOf(window);
        if (!state) {
            return std::nullopt;
        }
        const AccessibleFacts& facts = state->accessible;
        if (!facts.name.empty()) {
            return facts.name;
        }
        if (facts.labelledBy && IsWindow(facts.labelledBy)) {
            return WithoutMnemonic(WindowText(facts.labelledBy));
        }
        window = facts.namedAs;
    }
    return std::nullopt;
}

std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // The object id is a 32-bit value; OBJID_CLIENT is negative.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) {
        return std::nullopt;
    }
    const Window* state = StateOf(window);
    if (!state || !state->accessible.Any()) {
        return std::nullopt;
    }
    // The object reaches a reader in another process through COM, which this
    // thread then needs; it stays for the process's life.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)com;
    IAccessible* inner = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&inner))) ||
        !inner) {
        return std::nullopt;
    }
    auto* object = new AccessibleWindow(window, inner);
    inner->Release();
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result;
}

} // namespace platform::native
